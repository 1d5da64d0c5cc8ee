// GLSL 3.30 sources of the GL backend's programs.
#pragma once

namespace engine::shaders {

// Instance attribute locations shared by GLMeshStore and the lit program.
inline constexpr int ATTR_POSITION = 0;
inline constexpr int ATTR_NORMAL = 1;
inline constexpr int ATTR_UV = 2;
inline constexpr int ATTR_COLOR = 3;
inline constexpr int ATTR_MODEL = 4;         // four vec4 columns: 4..7
inline constexpr int ATTR_NORMAL_MATRIX = 8; // three vec3 columns: 8..10
inline constexpr int ATTR_TINT = 11;         // vec4
inline constexpr int ATTR_LIT = 12;          // float

extern const char* const LIT_VERTEX;
extern const char* const LIT_FRAGMENT;
extern const char* const GRADIENT_VERTEX;
extern const char* const GRADIENT_FRAGMENT;
extern const char* const FULLSCREEN_VERTEX;  // a triangle covering the screen, no buffers
extern const char* const SKY_FRAGMENT;
extern const char* const PARTICLE_VERTEX;
extern const char* const PARTICLE_FRAGMENT;
extern const char* const UI_VERTEX;
extern const char* const UI_FRAGMENT;
extern const char* const BLIT_FRAGMENT;      // scaled scene plus optional bloom
extern const char* const BRIGHT_FRAGMENT;
extern const char* const BLUR_FRAGMENT;

}  // namespace engine::shaders

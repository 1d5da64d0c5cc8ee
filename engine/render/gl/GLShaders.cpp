// GLSL 3.30 sources of the GL backend's programs. Colours stay in gamma space throughout.
#include "engine/render/gl/GLShaders.h"

namespace engine::shaders {

// Lambert diffuse plus ambient, per vertex: albedo * (ambient + light * max(0, n.l)). With one
// directional light the difference from per-pixel shading is invisible on these meshes, and
// a single interpolated colour keeps triangle setup cheap on software GL.
const char* const LIT_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iTint;
layout(location = 12) in float iLit;
uniform mat4 uViewProj;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    vec3 normal = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vec3 light = mix(vec3(1.0), uAmbient + uLightColor * max(dot(normal, uToLight), 0.0), iLit);
    vec4 albedo = aColor * iTint;
    vColor = vec4(albedo.rgb * light, albedo.a);
}
)";

// Lighting is finished in the vertex stage, so a pixel costs only the interpolated colour.
const char* const LIT_FRAGMENT = R"(#version 330 core
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)";

// The mesh's x and y are used directly as clip coordinates, with no camera or model matrix, so it
// must span -1..1 to fill the screen. Setting z and w to 1 places it at the far depth
// BeginBehindMeshes tests for. vHeight maps y = -1, 0, 1 to 0, 0.5, 1.
const char* const GRADIENT_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
out float vHeight;
void main() {
    gl_Position = vec4(aPosition.xy, 1.0, 1.0);
    vHeight = aPosition.y * 0.5 + 0.5;
}
)";

// The clamp holds the end colours where a mesh reaches past the screen: y = 2 gives a height of
// 1.5, which is treated as 1.
const char* const GRADIENT_FRAGMENT = R"(#version 330 core
in float vHeight;
uniform vec4 uTopColor;
uniform vec4 uBottomColor;
out vec4 outColor;
void main() { outColor = mix(uBottomColor, uTopColor, clamp(vHeight, 0.0, 1.0)); }
)";

// Vertex ids 0, 1, 2 give corners (0, 0), (2, 0), (0, 2), and so positions (-1, -1), (3, -1), (-1,
// 3). The part of this oversized triangle inside the screen has vUv running 0..1 from the bottom
// left, and a single triangle leaves no diagonal seam. Depth is the far plane, as for the
// gradient.
const char* const FULLSCREEN_VERTEX = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Each pixel is carried back to the world at the near (-1) and far (1) clip depths. Both points
// need their own division by w, and subtracting them leaves the view ray without the camera
// position. The matrix must therefore use the -1..1 depth range, as the projection in Draw does.
// The square root makes the colour turn quickly near the horizon: a ray with y = 0.25 is already
// halfway to the zenith colour.
const char* const SKY_FRAGMENT = R"(#version 330 core
in vec2 vUv;
uniform mat4 uInverseViewProj;
uniform vec4 uZenith;
uniform vec4 uHorizon;
uniform vec4 uGround;
out vec4 outColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
    vec4 near = uInverseViewProj * vec4(vUv * 2.0 - 1.0, -1.0, 1.0);
    vec3 ray = normalize(far.xyz / far.w - near.xyz / near.w);
    outColor = ray.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(ray.y)) : mix(uHorizon, uGround, sqrt(-ray.y));
}
)";

// Positions arrive as finished world-space billboard corners, so only the view projection is
// applied. aCorner runs -1..1 on both axes, which makes its interpolated length the distance from
// the centre: 1 at the middle of an edge, about 1.41 at a corner.
const char* const PARTICLE_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPosition, 1.0);
    vCorner = aCorner;
    vColor = aColor;
}
)";

// A round, soft-edged dot.
const char* const PARTICLE_FRAGMENT = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 outColor;
void main() {
    float edge = 1.0 - smoothstep(0.6, 1.0, length(vCorner));
    if (edge <= 0.0) discard;
    outColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

// Positions are window pixels from the bottom left, so y is not flipped: at a width of 800, x =
// 200 becomes 200 / 800 * 2 - 1 = -0.5. The clip rectangle is passed flat since it is the same at
// every vertex of a quad and must reach the pixel test exactly.
const char* const UI_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vClip;
void main() {
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vClip = aClip;
}
)";

// Clip rectangles are (x0, y0, x1, y1) in window pixels, bottom-left origin like gl_FragCoord.
const char* const UI_FRAGMENT = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in vec4 vClip;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    vec2 p = gl_FragCoord.xy;
    if (p.x < vClip.x || p.y < vClip.y || p.x >= vClip.z || p.y >= vClip.w) discard;
    outColor = texture(uTexture, vUv) * vColor;
}
)";

// Bloom is added on top of the scene, so an intensity of 0 leaves the scene colour as it was. The
// scene's own alpha is dropped and the output is opaque.
const char* const BLIT_FRAGMENT = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomIntensity;
out vec4 outColor;
void main() {
    vec3 color = texture(uScene, vUv).rgb + texture(uBloom, vUv).rgb * uBloomIntensity;
    outColor = vec4(color, 1.0);
}
)";

// Keeps what is brighter than the threshold; four taps average the larger source down.
const char* const BRIGHT_FRAGMENT = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uThreshold;
out vec4 outColor;
void main() {
    vec3 c = 0.25 * (texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb + texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb
                   + texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb + texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb);
    float brightness = max(c.r, max(c.g, c.b));
    float keep = max(brightness - uThreshold, 0.0) / max(brightness, 1e-4);
    outColor = vec4(c * keep, 1.0);
}
)";

// One direction of a 9-tap Gaussian, using linear filtering to take two texels per fetch.
const char* const BLUR_FRAGMENT = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 outColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb * 0.2270270270;
    c += texture(uSource, vUv + uStep * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSource, vUv - uStep * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSource, vUv + uStep * 3.2307692308).rgb * 0.0702702703;
    c += texture(uSource, vUv - uStep * 3.2307692308).rgb * 0.0702702703;
    outColor = vec4(c, 1.0);
}
)";

}  // namespace engine::shaders

// NavMeshBuildSettings: how a navigation mesh is baked from floor geometry. The agent values
// shape the mesh: its edge lies one agent radius inside the floor's edge, so an agent's body
// stops at the floor's edge.
#pragma once

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.35f;   // metres
    float agentHeight = 1.6f;    // metres of headroom a floor needs
    float agentMaxClimb = 0.3f;  // metres of step an agent walks up
    float agentMaxSlope = 45.0f; // degrees
    float cellSize = 0.1f;       // metres, horizontal voxel size
    float cellHeight = 0.05f;    // metres, vertical voxel size
    float minRegionSize = 2.0f;  // metres; smaller islands are dropped
    float maxEdgeLength = 12.0f; // metres
    float maxEdgeError = 1.3f;   // cells
    float detailSampleDistance = 6.0f;  // cells
    float detailSampleMaxError = 1.0f;  // cells of height
};

}  // namespace engine

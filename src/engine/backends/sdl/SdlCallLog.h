#pragma once
// The SDL calls the back end made to draw a frame, after everything hidden or
// clear was left out: what a bare SDL program would have to make for the same
// picture. Benchmarks record one frame and replay it. No SDL header here.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/platform/DrawList.h"

namespace Engine {

struct SdlLoggedVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    std::uint8_t rgba[4]{};
};

struct SdlLoggedCall {
    enum class Kind : std::uint8_t {
        Clear,     // an opaque fill of `dst` (a pass's clear)
        FillRect,  // a blended fill of `dst`
        Copy,      // `source` texels of `texture` to `dst`
        CopyEx,    // the same, turned by `angle` about `pivot` and flipped
        Geometry,  // triangles of `texture` (none: coloured) from the log's vertices
        Text,      // `text`, rendered as the back end does, at `dst`
    };
    Kind kind = Kind::Copy;
    int clip[4]{};                // x, y, w, h of the clip in effect
    std::string_view texture;     // the picture's file; empty for none
    float source[4]{};            // x, y, w, h in texels
    float dst[4]{};               // x, y, w, h in pixels
    double angle = 0.0;           // degrees, clockwise
    float pivot[2]{};             // about this point of dst
    int flip = 0;                 // 1 horizontal, 2 vertical
    std::uint8_t color[4]{};      // colour and alpha (the texture's modulation for copies)
    std::size_t firstVertex = 0;  // Geometry: into SdlCallLog::Vertices
    std::size_t vertexCount = 0;
    std::size_t firstIndex = 0;  // Geometry: into SdlCallLog::Indices
    std::size_t indexCount = 0;
    const DrawCommand* text = nullptr;  // Text: the command (valid while its list is)
};

struct SdlCallLog {
    std::vector<SdlLoggedCall> Calls;
    std::vector<SdlLoggedVertex> Vertices;
    std::vector<int> Indices;
    void Clear() {
        Calls.clear();
        Vertices.clear();
        Indices.clear();
    }
};

}  // namespace Engine

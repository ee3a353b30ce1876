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
    float U = 0.0f;
    float V = 0.0f;
    std::uint8_t Rgba[4]{};
};

struct SdlLoggedCall {
    enum class Kind : std::uint8_t {
        Clear,     // an opaque fill of `Dst` (a pass's clear)
        FillRect,  // a blended fill of `Dst`
        Copy,      // `Source` texels of `Texture` to `Dst`
        CopyEx,    // the same, turned by `Angle` about `Pivot` and flipped
        Geometry,  // triangles of `Texture` (none: coloured) from the log's vertices
        Text,      // `Text`, rendered as the back end does, at `Dst`
        // A kept copy: `Source` texels of `Texture`, turned and flipped as CopyEx,
        // drawn once (not blended) at `Within` into a texture of `Dst`'s size,
        // without alpha when `Opaque`; that texture is then copied to `Dst`.
        Kept,
    };
    Kind Op = Kind::Copy;
    int Clip[4]{};                // x, y, w, h of the clip in effect
    std::string_view Texture;     // the picture's file; empty for none
    float Source[4]{};            // x, y, w, h in texels
    float Dst[4]{};               // x, y, w, h in pixels
    double Angle = 0.0;           // degrees, clockwise
    float Pivot[2]{};             // about this point of Dst
    int Flip = 0;                 // 1 horizontal, 2 vertical
    std::uint8_t Color[4]{};      // colour and alpha (the texture's modulation for copies)
    bool Blend = true;            // Copy: false when copied, not blended (opaque texels)
    float Within[4]{};            // Kept: where the picture lies in the copy
    bool Opaque = false;          // Kept: the copy has no alpha
    std::size_t FirstVertex = 0;  // Geometry: into SdlCallLog::Vertices
    std::size_t VertexCount = 0;
    std::size_t FirstIndex = 0;  // Geometry: into SdlCallLog::Indices
    std::size_t IndexCount = 0;
    const DrawCommand* Text = nullptr;  // Text: the command (valid while its list is)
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

#pragma once
// A zlib stream (RFC 1950) around DEFLATE data (RFC 1951): LZ77 with hash chains
// and dynamic Huffman blocks, falling back to stored blocks where those are smaller.
#include <cstdint>
#include <span>
#include <vector>

namespace Tovarin::Nestfall::AssetGen {

/// `effort` 0 writes stored blocks only; 1..9 search longer match chains.
std::vector<std::uint8_t> ZlibCompress(std::span<const std::uint8_t> data, int effort = 6);

/// Adler-32 of `data`, continuing from `running` (1 for a fresh sum).
std::uint32_t Adler32(std::span<const std::uint8_t> data, std::uint32_t running = 1);

}  // namespace Tovarin::Nestfall::AssetGen

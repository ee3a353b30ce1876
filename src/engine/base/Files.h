#pragma once
// Whole-file reads and writes that report every failure as a reason instead of
// throwing or hanging: the player's own folders may hold anything (a folder where a
// file should be, a FIFO, a symlink loop, a file nobody may read).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace Engine {

enum class FileRead { Ok, Missing, Failed };

/// Reads the regular file at `path` into `text`. Missing when nothing is there
/// (or a folder on the way is missing); Failed, with `reason`, when something is
/// there but cannot be read as a file: a folder, a FIFO or device, no permission,
/// a symlink loop, a read error, or more than `maxBytes`. Never blocks on a FIFO.
FileRead ReadWholeFile(const std::string& path, std::string& text, std::string& reason,
                       std::size_t maxBytes = std::size_t{256} << 20);

/// Writes `bytes` to `path`. A regular file (or a new one) is written beside its
/// place and renamed over it once every byte and the close have succeeded, so a
/// failure leaves no cut file behind; a device or FIFO is written in place.
/// False, with `reason`, when any step fails.
bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& reason);

/// The text of errno `code`, as the log shows it.
std::string ErrorName(int code);

}  // namespace Engine

/*
 * Reads a file whole into a string and writes a byte range out whole, handing back a result and a
 * reason text when a step fails. Reading opens the path first and then asks the open descriptor
 * what it is, so the checks and the reads concern the same object. Writing to a regular or new
 * file goes through a sibling named path + ".part", and the order write, fsync, close, rename
 * keeps the old content in place until the new content is complete. No state is kept between
 * calls.
 */
#include "engine/base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Engine {
namespace {

// Retries a write cut short by a signal or a partial write; false with errno set otherwise.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A zero return with bytes still left would keep this loop spinning, so it counts as an
        // I/O error. errno is set here because a write that returns 0 does not set it.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string ErrorName(int code) { return std::strerror(code); }

FileRead ReadWholeFile(const std::string& path, std::string& text, std::string& reason,
                       std::size_t maxBytes) {
    text.clear();
    // Non-blocking so a FIFO is reported instead of waiting for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return FileRead::Missing;
        reason = ErrorName(errno);
        return FileRead::Failed;
    }
    struct stat info {};
    FileRead result = FileRead::Ok;
    if (::fstat(fd, &info) != 0) {
        reason = ErrorName(errno);
        result = FileRead::Failed;
    } else if (S_ISDIR(info.st_mode)) {
        reason = "it is a folder, not a file";
        result = FileRead::Failed;
    } else if (!S_ISREG(info.st_mode)) {
        reason = "it is not a regular file";
        result = FileRead::Failed;
    } else if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        reason = "it is larger than " + std::to_string(maxBytes) + " bytes";
        result = FileRead::Failed;
    }
    // The st_size test above is an early way out. The running total is checked again here because
    // a file can grow while it is read, or report size 0 and still yield data, as files under
    // /proc do.
    char buffer[65536];
    while (result == FileRead::Ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = ErrorName(errno);
            result = FileRead::Failed;
        } else if (n == 0) {
            break;
        } else if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
            reason = "it is larger than " + std::to_string(maxBytes) + " bytes";
            result = FileRead::Failed;
        } else {
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (result != FileRead::Ok) text.clear();
    return result;
}

bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& reason) {
    struct stat info {};
    const bool inPlace = ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
    if (inPlace && S_ISDIR(info.st_mode)) {
        reason = "it is a folder";
        return false;
    }
    // A device or FIFO cannot be replaced, only written to; anything else is
    // written whole beside its place first.
    const std::string target = inPlace ? path : path + ".part";
    // Non-blocking to open, so a FIFO nobody reads is reported rather than waited on.
    const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (inPlace ? 0 : O_CREAT | O_TRUNC);
    const int fd = ::open(target.c_str(), flags, 0644);
    if (fd < 0) {
        reason = errno == ENXIO ? std::string("nothing reads from it") : ErrorName(errno);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    // Saved at once, since the close and unlink below can overwrite errno. After a successful
    // write the value means nothing; it is read only once a later step has failed and stored its
    // own.
    int error = errno;
    if (ok && !inPlace && ::fsync(fd) != 0) {
        ok = false;
        error = errno;
    }
    // The `ok` test keeps the first error: a close that fails after a failed write must not
    // replace the reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && !inPlace && std::rename(target.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        reason = ErrorName(error);
        if (!inPlace) ::unlink(target.c_str());
    }
    return ok;
}

}  // namespace Engine

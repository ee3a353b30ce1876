#pragma once
// Runs the real executable through the shell and collects what it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace E2e {

struct Outcome {
    int exitCode = -1;
    std::string output;
};

enum class Streams { OutputOnly, OutputAndErrors };

/// `env` is put before the command (NAME=value ...); `args` after it.
inline Outcome Launch(const std::string& args, const std::string& env = "",
                      Streams streams = Streams::OutputAndErrors) {
    Outcome run;
    const std::string command = env + " " + std::string(NF_GAME_BINARY) + " " + args +
                                (streams == Streams::OutputAndErrors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr)
        run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace E2e

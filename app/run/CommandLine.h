#pragma once

#include <string>
#include <variant>

#include "app/run/RunOptions.h"

namespace sunbed {

/// The outcome of reading the command line: options to run with, text to print (help) or an error.
struct CommandLineResult {
    RunOptions options;
    std::string message;  ///< help text, or the one-line reason of an error
    enum class Kind { Run, Help, Error } kind = Kind::Run;
};

CommandLineResult ParseCommandLine(int argc, const char* const* argv);

}  // namespace sunbed

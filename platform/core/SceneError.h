#pragma once

#include <stdexcept>
#include <string>

namespace sunbed {

/// Bad data in a scene or input file: where it is and what is wrong with it.
class SceneError : public std::runtime_error {
public:
    SceneError(std::string file, std::string pointer, std::string reason)
        : std::runtime_error(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + reason),
          file_(std::move(file)),
          pointer_(std::move(pointer)),
          reason_(std::move(reason)) {}

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }  ///< JSON pointer to the faulty place
    const std::string& reason() const { return reason_; }

private:
    std::string file_, pointer_, reason_;
};

/// Bad data that only shows once the game runs (a catalogue entry missing for a zone's item type, a
/// size of zero): the object, the behaviour and the reason. Like SceneError, it ends the run with status 2.
class DataError : public std::runtime_error {
public:
    DataError(const std::string& object, const std::string& behaviour, const std::string& reason)
        : std::runtime_error(object + ": " + behaviour + ": " + reason) {}
};

/// A fault found while reading one value, before the file name is known.
struct FieldError {
    std::string pointer;
    std::string reason;
};

}  // namespace sunbed

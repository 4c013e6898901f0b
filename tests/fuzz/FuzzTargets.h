#pragma once

// The fuzz targets: each takes one input as bytes, feeds it to the reader it tests, and returns
// normally for any input the reader refuses in its documented way. A fault (a crash, a sanitizer
// report, an exception the program would end on with status 1) ends the process.

#include <cstddef>
#include <cstdint>

namespace sunbed::fuzz {

/// A scene file: loaded with every game component, then 30 frames run headless.
int Scene(const uint8_t* data, size_t size);
/// An input file of timed touch and app events.
int Input(const uint8_t* data, size_t size);
/// The volume file of the player's folder.
int Volume(const uint8_t* data, size_t size);
/// The save file: decoded as it is, and again with its checksum made right so that the payload's
/// reader is reached; whatever decodes must encode back to bytes that decode to the same values.
int Save(const uint8_t* data, size_t size);
/// A save restored onto the shipped resort (its checksum made right first), then a second of play:
/// every row's count stays within the row and agrees with its pads, every pool within its ladder, and
/// the wallet is never negative.
int Restore(const uint8_t* data, size_t size);

}  // namespace sunbed::fuzz

#pragma once
// The CRC-32 of zlib and PNG (polynomial 0xEDB88320), which the game's own binary files end
// with so that a damaged file is told from a whole one.
#include <cstddef>
#include <cstdint>

namespace rt {

uint32_t crc32(const char* data, size_t size);

}  // namespace rt

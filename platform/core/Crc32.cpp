/*
 * Computes the CRC-32 bit by bit, without a lookup table; empty input gives 0.
 */
#include "platform/core/Crc32.h"

namespace rt {

uint32_t crc32(const char* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= static_cast<uint8_t>(data[i]);
        // `0u - 1u` wraps to all ones, so the polynomial is applied just when the low bit is set.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

}  // namespace rt

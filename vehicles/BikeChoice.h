#pragma once
// The three bikes share one motorbike and differ only in looks; they are numbered 0 to 2.
namespace bikes {

inline constexpr int kCount = 3;

inline bool isBikeNumber(int n) { return n >= 0 && n < kCount; }

}  // namespace bikes

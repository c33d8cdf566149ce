#pragma once
// The local calendar date and time of the device, to the second.
#include <string>

namespace rt {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

LocalDateTime localNow();

// "yyyy-MM-dd-HHmmss", e.g. 2024-05-01-173005.
std::string formatFileStamp(const LocalDateTime& time);

}  // namespace rt

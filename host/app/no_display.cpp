/*
 * Decides whether SDL fell back to a driver that shows nothing without being asked to, and words
 * the message for that case.
 */
#include "host/app/no_display.h"

#include <strings.h>

#include <cstring>

namespace {

bool shows_nothing(const char* driver)
{
    return strcasecmp(driver, "offscreen") == 0 || strcasecmp(driver, "dummy") == 0;
}

// Whether the comma-separated list names the driver (as SDL reads it: any case).
bool names(const char* list, const char* driver)
{
    const size_t length = std::strlen(driver);
    // A null list names nothing. Example: "x11,DUMMY" names "dummy"; an empty entry between commas
    // matches no driver.
    for (const char* p = list; p && *p;) {
        const char* end = std::strchr(p, ',');
        const size_t n = end ? size_t(end - p) : std::strlen(p);
        if (n == length && strncasecmp(p, driver, n) == 0) return true;
        p = end ? end + 1 : nullptr;
    }
    return false;
}

}  // namespace

bool app_display_missing(const char* driver, const char* requested)
{
    // A null driver never counts as a missing display.
    return driver && shows_nothing(driver) && !names(requested, driver);
}

std::string app_no_display_message(const char* driver)
{
    std::string m = "no display: SDL found no window system to open a window on (neither DISPLAY nor "
                    "WAYLAND_DISPLAY names one) and fell back to its \"";
    m += driver ? driver : "";
    m += "\" video driver, which shows nothing";
    return m;
}

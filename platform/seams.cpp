#include "platform/seams.h"

#include "platform/filesystem.h"
#include "platform/messageboxes.h"
#include "platform/sleeper.h"

namespace {

DesktopMessageBoxes gDesktopMessageBoxes;
DesktopSleeper gDesktopSleeper;
FileSystem gRealFileSystem;

PlatformSeams gPlatformSeams{&gDesktopMessageBoxes, &gDesktopSleeper, &gRealFileSystem};

} // namespace

PlatformSeams& Platform() { return gPlatformSeams; }

void ResetPlatformSeams() {
    gPlatformSeams = PlatformSeams{&gDesktopMessageBoxes, &gDesktopSleeper, &gRealFileSystem};
}

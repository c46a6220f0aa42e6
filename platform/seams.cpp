#include "platform/seams.h"

#include "platform/clipboard.h"
#include "platform/filesystem.h"
#include "platform/messageboxes.h"
#include "platform/sleeper.h"

namespace {

DesktopMessageBoxes gDesktopMessageBoxes;
DesktopSleeper gDesktopSleeper;
FileSystem gRealFileSystem;
DesktopClipboard gDesktopClipboard;

PlatformSeams gPlatformSeams{&gDesktopMessageBoxes, &gDesktopSleeper, &gRealFileSystem,
                             &gDesktopClipboard};

} // namespace

PlatformSeams& Platform() { return gPlatformSeams; }

void ResetPlatformSeams() {
    gPlatformSeams = PlatformSeams{&gDesktopMessageBoxes, &gDesktopSleeper, &gRealFileSystem,
                                   &gDesktopClipboard};
}

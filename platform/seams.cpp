#include "platform/seams.h"

#include "platform/filesystem.h"
#include "platform/messageboxes.h"
#include "platform/sleeper.h"
#include "platform/worker.h"

namespace {

DesktopMessageBoxes gDesktopMessageBoxes;
DesktopSleeper gDesktopSleeper;
FileSystem gRealFileSystem;
ThreadWorkerFactory gThreadWorkers;

PlatformSeams gPlatformSeams{&gDesktopMessageBoxes, &gDesktopSleeper, &gRealFileSystem,
                             &gThreadWorkers};

} // namespace

PlatformSeams& Platform() { return gPlatformSeams; }

void ResetPlatformSeams() {
    gPlatformSeams =
        PlatformSeams{&gDesktopMessageBoxes, &gDesktopSleeper, &gRealFileSystem, &gThreadWorkers};
}

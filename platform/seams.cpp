/*
 * Keeps one desktop instance of each service and a table of pointers to them, through which
 * callers reach whichever is in use.
 */
#include "platform/seams.h"

#include "platform/clipboard.h"
#include "platform/filesystem.h"
#include "platform/messageboxes.h"
#include "platform/sleeper.h"
#include "platform/worker.h"

namespace {

DesktopMessageBoxes gDesktopMessageBoxes;
DesktopSleeper gDesktopSleeper;
FileSystem gRealFileSystem;
DesktopClipboard gDesktopClipboard;
ThreadWorkerFactory gThreadWorkers;

PlatformSeams gPlatformSeams{&gDesktopMessageBoxes, &gDesktopSleeper, &gRealFileSystem,
                             &gDesktopClipboard, &gThreadWorkers};

} // namespace

// The reference is to the live table: assigning a member redirects later calls.
PlatformSeams& Platform() { return gPlatformSeams; }

void ResetPlatformSeams() {
    // Only pointers are overwritten; a double is not deleted here.
    gPlatformSeams = PlatformSeams{&gDesktopMessageBoxes, &gDesktopSleeper, &gRealFileSystem,
                                   &gDesktopClipboard, &gThreadWorkers};
}

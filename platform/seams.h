// The one place where the platform services are chosen: the desktop's, or a test's doubles.
#pragma once

class Clipboard;
class FileSystem;
class MessageBoxes;
class Sleeper;
class WorkerFactory;

struct PlatformSeams {
    MessageBoxes* messageBoxes;
    Sleeper* sleeper;
    FileSystem* fileSystem;
    Clipboard* clipboard;
    WorkerFactory* workers;
};

/// The services in use; a test may point any of them at a double it owns.
PlatformSeams& Platform();

/// Puts the desktop services back in place.
void ResetPlatformSeams();

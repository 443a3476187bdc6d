#pragma once

// What differs between the desktop program and the page in a browser, and nothing else: how
// frames are driven, where the save lives and when it is written through, and how a script
// outside the program reaches the driver.

#include <filesystem>
#include <functional>
#include <string>

namespace engine::platform {

// True in a browser, where the page's canvas is always there to draw on.
bool InBrowser();

// True where work may run on threads of its own (the desktop); a browser page built without
// them does everything on the one thread that runs the frames.
bool HasWorkerThreads();

// The graphics driver's own name where the platform hides it behind a generic one (a browser
// names every driver "WebKit WebGL"); empty where GL_RENDERER tells.
std::string HiddenRendererName();

// Calls `frame` once per displayed frame until it returns false. On the desktop a plain loop;
// in a browser the page's animation-frame callback, and the call never returns: the page, and
// everything on the caller's stack, lives on.
void RunFrames(const std::function<bool()>& frame);

// The folder the browser keeps across visits (its persistent storage); empty on the desktop,
// where the save's path is the usual per-user one.
std::filesystem::path PersistentSaveFolder();

// Writes the persistent folder through to the browser's storage when a file in it changed since
// the last time. Called after every frame; nothing to do on the desktop.
void FlushSaveIfChanged();

// Hands a handler for one driver command line (a JSON object in, a JSON reply out) to whoever
// outside the program can call it: the page's `cabyard.drive(line)`. Nothing on the desktop, where
// commands come on standard input.
void ServeDriverCommands(std::function<std::string(const std::string&)> handler);

}  // namespace engine::platform

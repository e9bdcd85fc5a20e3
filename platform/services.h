#pragma once

namespace platform {

class BridgeDriver;
class Clock;
class DesktopServices;
class FileDialogs;
class Folders;
class MessageBoxes;
class PasswordStore;
class Printer;

// The outside services the program runs on. The program start fills it with
// the real implementations; tests fill it with fakes before building windows.
struct Services {
    Clock* clock = nullptr;
    Folders* folders = nullptr;
    MessageBoxes* messageBoxes = nullptr;
    BridgeDriver* bridge = nullptr;
    DesktopServices* desktop = nullptr;
    FileDialogs* fileDialogs = nullptr;
    // The current user's enciphered supervisor password.
    PasswordStore* passwordStore = nullptr;
    Printer* printer = nullptr;
    // The password this station gives the central database.
    PasswordStore* centralPasswordStore = nullptr;
};

Services& services();

} // namespace platform

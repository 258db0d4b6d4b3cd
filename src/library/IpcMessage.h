// A notifier: a message number that can be posted to a window, which handles
// it later on its own thread.
#pragma once

class QObject;

class IpcMessage {
public:
    // The number becomes the type of the posted event, so it must lie in
    // Qt's user event range (1000 to 65535).
    explicit IpcMessage(QObject* window = nullptr, int message = 0)
        : window(window), message(message)
    {
    }
    virtual ~IpcMessage() = default;
    // Posts the message and returns at once; false when there is no window
    // or the number is outside the user event range.
    virtual bool Post() const;

    QObject* window;
    int message;
};

// The message the import worker carries for the main window.
constexpr int import_worker_message = 13399;

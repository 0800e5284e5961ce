#pragma once

// A virtual X server of a test's own (Xvfb), for what runs only with a display: Qt's xcb
// platform, its OpenGL and Vulkan renderers and its threaded render loop, as players run them.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace sdkui {

class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay() {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Starts the server and points DISPLAY at it; false where there is no Xvfb.
    bool start() {
        int fds[2];
        if (pipe(fds) != 0) {
            return false;
        }
        server_ = fork();
        if (server_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x960x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The number and then its newline, in writes of their own: all of it is read before the
        // pipe closes.
        std::string number;
        char next = 0;
        while (::read(fds[0], &next, 1) == 1 && next != '\n') {
            number += next;
        }
        close(fds[0]);
        if (number.empty()) {
            return false;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }

private:
    pid_t server_ = 0;
};

}  // namespace sdkui

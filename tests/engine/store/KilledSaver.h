// KilledSaver: runs `save` in a forked child, which tells the parent through `toParent` (one byte)
// once it has saved enough to be worth killing; the parent then waits up to `maxDelay` more, picked
// by `random`, and kills it with SIGKILL. True when the child was killed, not ended on its own.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

namespace testing_store {

template <class Save>
bool KillSaverAtRandom(std::mt19937& random, std::chrono::microseconds maxDelay, Save save) {
    int pipe[2];
    if (::pipe(pipe) != 0) return false;
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::close(pipe[0]);
        save(pipe[1]);
        ::_exit(3);  // a saver never returns; this is only reached if it did
    }
    ::close(pipe[1]);
    char heard = 0;
    const bool ready = ::read(pipe[0], &heard, 1) == 1;
    ::close(pipe[0]);
    if (ready) std::this_thread::sleep_for(std::chrono::microseconds(random() % maxDelay.count()));
    ::kill(pid, SIGKILL);
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && ready && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace testing_store

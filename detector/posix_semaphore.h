// The named semaphore on a POSIX system.  A POSIX named semaphore outlives the
// processes that use it, so a killed instance would leave it behind and every
// later start would think another instance is running.  Each holder therefore
// also keeps a shared lock on a small lock file beside it: the kernel drops
// the lock of a dead process, and the semaphore "exists" only while some live
// process holds that lock.
#pragma once

#include "detector/services.h"

#include <memory>
#include <semaphore.h>
#include <string>

namespace vx {

class PosixNamedSemaphore : public NamedSemaphore {
public:
    // Null, with `error` set, when the semaphore cannot be created or opened.
    // `folder` holds the lock file ("/dev/shm" when empty).
    static std::unique_ptr<PosixNamedSemaphore> open(const std::string& name, std::string& error,
                                                     const std::string& folder = "");
    ~PosixNamedSemaphore() override;
    PosixNamedSemaphore(const PosixNamedSemaphore&) = delete;
    PosixNamedSemaphore& operator=(const PosixNamedSemaphore&) = delete;

    bool alreadyExisted() const override { return existed_; }
    void release() override;
    void wait() override;

private:
    PosixNamedSemaphore(std::string semName, int lockFd, sem_t* semaphore, bool existed);

    std::string semName_;
    int lockFd_;
    sem_t* semaphore_;
    bool existed_;
};

} // namespace vx

#include "detector/posix_semaphore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vx {

namespace {

// Open-file-description locks, so that two holders in one process (tests)
// see each other as two processes would.
// Byte 0 of the lock file: every live holder keeps a read lock on it.
// Byte 1: held briefly while a process creates, opens or closes.
constexpr off_t kAliveByte = 0;
constexpr off_t kGuardByte = 1;

bool lockByte(int fd, short type, off_t byte, bool wait) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    for (;;) {
        if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) {
            return true;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

} // namespace

PosixNamedSemaphore::PosixNamedSemaphore(std::string semName, int lockFd, sem_t* semaphore,
                                         bool existed)
    : semName_(std::move(semName)), lockFd_(lockFd), semaphore_(semaphore), existed_(existed) {}

std::unique_ptr<PosixNamedSemaphore>
PosixNamedSemaphore::open(const std::string& name, std::string& error, const std::string& folder) {
    if (name.empty() || name.size() > 200 || name.find('/') != std::string::npos) {
        error = "the semaphore name \"" + name + "\" is not usable";
        return nullptr;
    }
    const std::string semName = "/" + name;
    const std::string lockPath =
        (folder.empty() ? std::string("/dev/shm") : folder) + "/" + name + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "cannot open the semaphore lock " + lockPath + ": " + std::strerror(errno);
        return nullptr;
    }
    auto fail = [&](const std::string& reason) -> std::unique_ptr<PosixNamedSemaphore> {
        error = reason + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    };
    if (!lockByte(fd, F_WRLCK, kGuardByte, true)) {
        return fail("cannot lock " + lockPath);
    }
    sem_t* semaphore = SEM_FAILED;
    bool existed = false;
    if (lockByte(fd, F_WRLCK, kAliveByte, false)) {
        // Nobody alive holds it: whatever semaphore is left belongs to a dead instance.
        ::sem_unlink(semName.c_str());
        semaphore = ::sem_open(semName.c_str(), O_CREAT | O_EXCL, 0666, 0);
        if (semaphore == SEM_FAILED) {
            return fail("cannot create the semaphore " + name);
        }
        lockByte(fd, F_RDLCK, kAliveByte, false); // turns the write lock into a read lock at once
    } else {
        existed = true;
        if (!lockByte(fd, F_RDLCK, kAliveByte, false)) {
            return fail("cannot lock " + lockPath);
        }
        semaphore = ::sem_open(semName.c_str(), 0);
        if (semaphore == SEM_FAILED) {
            return fail("cannot open the semaphore " + name);
        }
    }
    lockByte(fd, F_UNLCK, kGuardByte, false);
    return std::unique_ptr<PosixNamedSemaphore>(
        new PosixNamedSemaphore(semName, fd, semaphore, existed));
}

PosixNamedSemaphore::~PosixNamedSemaphore() {
    ::sem_close(semaphore_);
    lockByte(lockFd_, F_WRLCK, kGuardByte, true);
    lockByte(lockFd_, F_UNLCK, kAliveByte, false);
    if (lockByte(lockFd_, F_WRLCK, kAliveByte, false)) {
        ::sem_unlink(semName_.c_str()); // the last holder removes it
    }
    ::close(lockFd_); // drops every lock
}

void PosixNamedSemaphore::release() {
    int value = 0;
    if (::sem_getvalue(semaphore_, &value) == 0 && value >= 1) {
        return; // the maximum count is 1
    }
    ::sem_post(semaphore_);
}

void PosixNamedSemaphore::wait() {
    while (::sem_wait(semaphore_) != 0 && errno == EINTR) {
    }
}

} // namespace vx

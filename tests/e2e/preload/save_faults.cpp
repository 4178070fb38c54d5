// Preloaded into plvset by the Save fault tests, to make happen what no
// check of the output could see: an fsync or a rename that fails, or an
// fsync slow enough for a signal to arrive in the middle of Save.
// PLV_FAULT names the fault: fsync-fails, rename-fails or fsync-slow; for a
// slow fsync, PLV_FAULT_MARK names a file made when it starts.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool fault_is(const char* what) {
    const char* fault = std::getenv("PLV_FAULT");
    return fault != nullptr && std::strcmp(fault, what) == 0;
}

template <class Fn>
Fn real(const char* name) {
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    if (fault_is("fsync-fails")) {
        errno = EIO;
        return -1;
    }
    if (fault_is("fsync-slow")) {
        if (const char* mark = std::getenv("PLV_FAULT_MARK")) {
            const int m = ::open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (m >= 0) ::close(m);
        }
        ::usleep(700 * 1000);
    }
    static const auto next = real<int (*)(int)>("fsync");
    return next(fd);
}

extern "C" int renameat(int from_dir, const char* from, int to_dir, const char* to) {
    if (fault_is("rename-fails")) {
        errno = EIO;
        return -1;
    }
    static const auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
    return next(from_dir, from, to_dir, to);
}

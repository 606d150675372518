#pragma once

#include <openssl/crypto.h>

namespace testsupport {

// OpenSSL frees its state at exit, but a thread of Qt's network that is still ending then (it
// reports itself finished before its system thread has ended) runs its own OpenSSL cleanup after
// that: its error and random state are left to no one, and the leak check at exit reports them
// (seen beside busy loops). Left to the end of the process, they stay reachable until then.
inline void keepOpenSslStateToTheEnd()
{
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
}

} // namespace testsupport

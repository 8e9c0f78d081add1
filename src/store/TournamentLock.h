#pragma once

#include <memory>
#include <string>

#include "platform/Services.h"

namespace quorvane {

// Who holds a tournament open for changes.
enum class LockHolder { Window, Command };

// One writer per tournament: the exclusive lock (flock) of the lock file "<CODE>.lock" in the
// working folder, held by the desktop program from Run Tournament until End, and by a command of
// the command line from its opening to the end of its save. The kernel frees it when the process
// ends in any way, so no lock outlives a crash. The file holds the holder's kind, process id and
// start time, for the message a second opener gets. The file stays in the folder.
class TournamentLock {
public:
    TournamentLock() = default;
    // Tries to take the lock of the tournament code (four letters or digits, in capitals);
    // never waits.
    static TournamentLock take(Services& services, const std::string& code, LockHolder holder);

    bool held() const { return m_lock != nullptr; }
    // True when another process holds the tournament.
    bool busy() const { return m_busy; }
    // Why the lock was not taken, for the director, e.g. "Tournament Y143 is open in another
    // Quorvane window (process 4711 since 14:05)".
    const std::string& refusal() const { return m_refusal; }
    void release() { m_lock.reset(); }

private:
    std::unique_ptr<FileLock> m_lock;
    bool m_busy = false;
    std::string m_refusal;
};

// The line a showing command writes on standard error when the tournament is open elsewhere.
std::string showingLastSavedText(const TournamentLock& lock);

}  // namespace quorvane

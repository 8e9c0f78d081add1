/*
 * Takes the exclusive lock of a tournament's lock file and, when another process has it, turns the
 * text in that file into a refusal naming the holder. The text handed over with each attempt and
 * the parser of a busy attempt's text share one tab-separated form, so the two must change
 * together. An attempt ends as a lock held, a busy refusal or a refusal with the system's message.
 */
#include "store/TournamentLock.h"

#include <unistd.h>

#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "store/SaveTransaction.h"

namespace quorvane {

namespace {

constexpr std::string_view LockTag = "QRVLOCK 1";

std::string holderText(LockHolder holder, const DateTime& since) {
    return std::string(LockTag) + "\t" + (holder == LockHolder::Window ? "window" : "command") +
           "\t" + std::to_string(::getpid()) + "\t" + shortTime(since) + "\r\n";
}

bool isDigits(std::string_view text, std::size_t most) {
    if (text.empty() || text.size() > most) return false;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return false;
    }
    return true;
}

struct Holder {
    bool known = false;
    std::string kind, pid, since;
};

// The holder named by the lock file's text; unknown unless it has the form this program writes.
Holder parseHolder(const std::string& text) {
    std::vector<std::string_view> fields;
    std::string_view rest(text);
    if (rest.size() >= 2 && rest.substr(rest.size() - 2) == "\r\n") rest.remove_suffix(2);
    for (;;) {
        std::size_t tab = rest.find('\t');
        fields.push_back(rest.substr(0, tab));
        if (tab == std::string_view::npos) break;
        rest.remove_prefix(tab + 1);
    }
    // The field count is tested first, so the indexing after it stays in range. The fields
    // "QRVLOCK 1", "window", "4711" and "14:05" pass; an empty text gives one empty field and
    // fails.
    const bool known = fields.size() == 4 && fields[0] == LockTag && isDigits(fields[2], 10) &&
                       fields[3].size() == 5 && isDigits(fields[3].substr(0, 2), 2) &&
                       fields[3][2] == ':' && isDigits(fields[3].substr(3), 2) &&
                       (fields[1] == "window" || fields[1] == "command");
    if (!known) return {};
    return {true, std::string(fields[1]), std::string(fields[2]), std::string(fields[3])};
}

std::string busyText(const std::string& code, const Holder& holder) {
    // Reached when the text was still empty or of another form after the last retry.
    if (!holder.known) return "Tournament " + code + " is open in another Quorvane program";
    const std::string who = " (process " + holder.pid + " since " + holder.since + ")";
    if (holder.kind == "window") {
        return "Tournament " + code + " is open in another Quorvane window" + who;
    }
    return "Tournament " + code + " is being changed by another quorvane-cli command" + who;
}

}  // namespace

TournamentLock TournamentLock::take(Services& services, const std::string& code,
                                    LockHolder holder) {
    TournamentLock result;
    const std::string path = services.workPath(lockFileName(code));
    const std::string text = holderText(holder, services.clock.now());
    LockAttempt attempt = services.fs.lockExclusive(path, text);
    // A holder writes its name just after taking the lock: a moment later it is there.
    for (int retry = 0; retry < 50 && attempt.busy && !parseHolder(attempt.holderText).known;
         ++retry) {
        ::usleep(2000);
        // Asks for the lock again, not just for the text, so a lock freed meanwhile is taken. The
        // 50 pauses of 2 ms add up to about 100 ms.
        attempt = services.fs.lockExclusive(path, text);
    }
    if (attempt.lock) {
        result.m_lock = std::move(attempt.lock);
    } else if (attempt.busy) {
        result.m_busy = true;
        result.m_refusal = busyText(code, parseHolder(attempt.holderText));
    } else {
        // m_busy stays false here, which tells an unusable lock file from a tournament open
        // elsewhere.
        result.m_refusal = "Tournament " + code + " cannot be opened for changes: its lock file " +
                           "cannot be used.\n" + attempt.io.message;
    }
    return result;
}

std::string showingLastSavedText(const TournamentLock& lock) {
    // The busy refusal ends without a full stop, so this clause continues its sentence.
    return lock.refusal() + "; shown is its last saved state.";
}

}  // namespace quorvane

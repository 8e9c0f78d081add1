/*
 * Carries out the player register's actions from the command line: enrol, change, delete, drop out
 * after a round and re-enter. Each command opens the tournament through openRegister, fills a
 * PlayerEntry with text as the window's fields would hold it, and passes it to EnterRegister with
 * the mode; dropping out goes through DropOutAfterRound instead. The results meet in finish, which
 * picks the output stream and exit status and saves only after an action that was done and not
 * refused. Nothing is saved on the other paths through finish.
 */
#include <ostream>

#include "cli/Commands.h"
#include "platform/Utf8.h"
#include "session/Deletion.h"
#include "session/PlayerRegister.h"

namespace quorvane::cli {

namespace {

// The one-line reason for a field that the window would give the focus back to.
std::string fieldReason(EntryField field) {
    // The texts repeat limits that are enforced elsewhere, so a changed limit for a name, member
    // number or rating must be changed here too.
    switch (field) {
        case EntryField::Number:
            return "Text1 (player number): not the number of a player";
        case EntryField::Name:
            return "Text2 (name): 2 to 23 characters, without double quotes or control "
                   "characters";
        case EntryField::Member:
            return "Text3 (member number): 2 to 8 characters, or 1 (number forgotten) or 2 (no "
                   "number yet)";
        case EntryField::Rating:
            return "Text4 (rating): a number from 1000 to 9999";
        case EntryField::None:
            break;
    }
    // Reached for EntryField::None, where there is no field to explain; finish then prints an
    // empty line.
    return "";
}

// Opens the tournament for the player register: the menu guard of Keyboard entry. A full
// register still changes, deletes and re-enters players; the enrolment itself refuses.
int openRegister(Context& context, const std::string& code) {
    return openTournament(context, code, "pln");
}

// Maps what "&Enter" did to the exit status, the messages and the save of End.
int finish(Context& context, const EnterResult& result, bool printNumber) {
    // Each case but Done returns from inside the switch, so the code below it runs only for a
    // completed entry.
    switch (result.status) {
        case EnterStatus::Ignored:
            context.err << fieldReason(EntryField::Number) << '\n';
            return ExitRefused;
        case EnterStatus::BadField:
            // Messages shown by the register come first, then the one line that names the field.
            flushMessages(context, context.err);
            context.err << fieldReason(result.field) << '\n';
            return ExitRefused;
        case EnterStatus::Stopped:
            // An unanswered question has its own exit status, so it must be looked for before the
            // stop is reported as an ordinary refusal.
            if (context.dialogs.unansweredQuestion()) return checkUnanswered(context);
            flushMessages(context, context.err);
            return ExitRefused;
        case EnterStatus::Done:
            break;
    }
    // Done alone does not mean success: the result can still carry a refusal, and then neither the
    // number is printed nor the tournament saved.
    if (result.refused) {
        flushMessages(context, context.err);
        return ExitRefused;
    }
    flushMessages(context, context.out);
    // The number goes on a line of its own after the messages. Only cmdEnrol asks for it, since
    // the other commands were given the number by the user.
    if (printNumber) context.out << result.player << '\n';
    return saveAsEnd(context);
}

// The player named by the number word P, or 0.
int playerNumber(const Tournament& tournament, const std::string& word) {
    // A word that is no number and a number that belongs to no player both give 0, so callers have
    // a single value to test.
    auto p = numberInField(word);
    return p && tournament.isPlayer(*p) ? *p : 0;
}

// A name as the register's name box takes it: cut to the characters the box holds.
std::string nameAsTyped(const std::string& name) { return utf8Left(name, NameFieldLength); }

// Returns the status as well as writing the text, so that a command can end with "return
// usage(...)".
int usage(Context& context, const char* text) {
    context.err << "usage: quorvane-cli " << text << '\n';
    return ExitUsage;
}

}  // namespace

int cmdEnrol(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    const char* text = "enrol CODE NAME [--rating R] [--member M]";
    if (!parseArguments(words, {"--rating", "--member"}, {}, args, context.err) ||
        args.positional.size() != 2) {
        return usage(context, text);
    }
    if (int status = openRegister(context, args.positional[0]); status != ExitDone) return status;
    Tournament& t = context.tournament;
    // Tested before the entry is filled, so a closed enrolment is refused whatever the name and
    // options are.
    if (enrolmentClosed(t)) {
        showTooLateToEnrol(context.services);
        flushMessages(context, context.err);
        return ExitRefused;
    }
    // Starts from the register's reset fields. The options overwrite member and rating only when
    // they are given, so an enrolment with a name alone keeps the values that resetEntry put
    // there.
    PlayerEntry entry = resetEntry(t);
    entry.name = nameAsTyped(args.positional[1]);
    if (auto member = args.value("--member")) entry.member = *member;
    if (auto rating = args.value("--rating")) entry.rating = *rating;
    EnterResult result = EnterRegister(t, context.services, RegisterMode::Enrol, entry, false);
    return finish(context, result, true);
}

int cmdChange(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    const char* text = "change CODE P [--name N] [--rating R] [--member M]";
    if (!parseArguments(words, {"--name", "--rating", "--member"}, {}, args, context.err) ||
        args.positional.size() != 2) {
        return usage(context, text);
    }
    if (int status = openRegister(context, args.positional[0]); status != ExitDone) return status;
    Tournament& t = context.tournament;
    const int p = playerNumber(t, args.positional[1]);
    // Must come before transferRow, whose result is dereferenced at once and so needs the number
    // of a real player.
    if (p == 0) return finish(context, EnterResult{}, false);
    // The fields as a click on the player's row fills them, then the words given.
    PlayerEntry entry = *transferRow(t, p, registerRow(t, p));
    // Options that are not given leave the player's present values in the entry. With "--rating
    // 1500" alone, the name and member number go back into the register as they were read from the
    // row.
    if (auto name = args.value("--name")) entry.name = nameAsTyped(*name);
    if (auto member = args.value("--member")) entry.member = *member;
    if (auto rating = args.value("--rating")) entry.rating = *rating;
    EnterResult result = EnterRegister(t, context.services, RegisterMode::Change, entry, false);
    return finish(context, result, false);
}

int cmdDelete(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    if (!parseArguments(words, {}, {"--after-round"}, args, context.err) ||
        args.positional.size() != 2) {
        return usage(context, "delete CODE P [--after-round]");
    }
    if (int status = openRegister(context, args.positional[0]); status != ExitDone) return status;
    // The two forms treat P differently. With --after-round it is turned into a number here, as
    // DropOutAfterRound takes an int; without it the word goes into the entry as typed and
    // EnterRegister judges it.
    if (args.has("--after-round")) {
        // The register's "Drop out after this round" on the player's row.
        const int p = playerNumber(context.tournament, args.positional[1]);
        if (p == 0) return finish(context, EnterResult{}, false);
        return finish(context, DropOutAfterRound(context.tournament, context.services, p), false);
    }
    PlayerEntry entry;
    entry.number = args.positional[1];
    EnterResult result =
        EnterRegister(context.tournament, context.services, RegisterMode::Delete, entry, false);
    return finish(context, result, false);
}

int cmdReenter(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    if (!parseArguments(words, {}, {}, args, context.err) || args.positional.size() != 2) {
        return usage(context, "reenter CODE P");
    }
    if (int status = openRegister(context, args.positional[0]); status != ExitDone) return status;
    // Only the number is filled in, as typed; a word that names no player comes back through the
    // result that finish explains.
    PlayerEntry entry;
    entry.number = args.positional[1];
    EnterResult result =
        EnterRegister(context.tournament, context.services, RegisterMode::Reentry, entry, false);
    return finish(context, result, false);
}

}  // namespace quorvane::cli

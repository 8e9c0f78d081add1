/*
 * Controls the round clock and prints a page of the projector display as text. cmdClock checks the
 * action and its minutes, opens the tournament, applies one clock function and prints the
 * resulting clock. cmdShowProjector, which cmdShow calls, picks a view, builds its content, lays
 * it out for the standard screen and prints the requested page with the clock in its heading
 * lines. Both read numbers through wholeNumber and check the form of their words before the
 * tournament is opened.
 */
#include <charconv>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "reports/Projector.h"
#include "session/ProjectorContent.h"
#include "session/RoundClockControl.h"
#include "store/RoundClock.h"

namespace quorvane::cli {

namespace {

const char* const ClockUsage =
    "usage: quorvane-cli clock CODE start [MINUTES] | clock CODE pause | clock CODE resume | "
    "clock CODE add MINUTES | clock CODE show\n";
const char* const ProjectorUsage = "usage: quorvane-cli show CODE projector [VIEW] [PAGE]\n";

// A whole number of at most four digits, with a minus sign where negative is allowed.
std::optional<int> wholeNumber(const std::string& text, bool signedNumber) {
    // The sign is taken off only the view, and text keeps it for the last line. "-15" gives the
    // digits "15" and then -15, "+5" gives 5, while "-" leaves nothing and is refused.
    std::string_view digits(text);
    if (signedNumber && (digits.starts_with('-') || digits.starts_with('+'))) {
        digits.remove_prefix(1);
    }
    // Four digits are at most 9999, which fits an int, so the from_chars result below needs no
    // test. "12345" is refused here.
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return std::nullopt;
    }
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A leading minus can reach this line only when signedNumber is true; otherwise the digit loop
    // has refused it.
    return text.starts_with('-') ? -value : value;
}

}  // namespace

int cmdClock(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    if (!parseArguments(words, {}, {}, args, context.err) || args.positional.size() < 2 ||
        args.positional.size() > 3) {
        context.err << ClockUsage;
        return ExitUsage;
    }
    const std::string& action = args.positional[1];
    // "start" may have minutes and "add" must have them; the other actions take none. So "start"
    // and "start 50" pass, while "add" alone and "pause 5" get the usage text.
    const bool takesMinutes = action == "start" || action == "add";
    const bool known = takesMinutes || action == "pause" || action == "resume" || action == "show";
    const bool needsMinutes = action == "add";
    if (!known || (args.positional.size() == 3 && !takesMinutes) ||
        (needsMinutes && args.positional.size() != 3)) {
        context.err << ClockUsage;
        return ExitUsage;
    }
    // Used when "start" has no number. The actions that take no minutes never read this value.
    int minutes = DefaultRoundMinutes;
    if (args.positional.size() == 3) {
        // Only "add" accepts a sign, so a running round can be shortened with a negative number
        // while "start -5" is a usage error.
        std::optional<int> given = wholeNumber(args.positional[2], action == "add");
        if (!given) {
            context.err << "MINUTES must be a whole number of minutes: " << args.positional[2]
                        << "\n"
                        << ClockUsage;
            return ExitUsage;
        }
        minutes = *given;
    }
    const Access access = action == "show" ? Access::Show : Access::Change;
    if (int s = openTournament(context, args.positional[0], "projector", access); s != ExitDone) {
        return s;
    }
    const Tournament& t = context.tournament;
    Services& services = context.services;
    std::optional<RoundClock> clock;
    if (action == "start") {
        clock = StartRoundClock(t, services, minutes);
    } else if (action == "pause") {
        clock = PauseRoundClock(t, services);
    } else if (action == "resume") {
        clock = ResumeRoundClock(t, services);
    } else if (action == "add") {
        clock = AddRoundClockMinutes(t, services, minutes);
    } else {
        // This is the one action that needs a test of exists(): it reads a clock that may never
        // have been started for the round.
        clock = CurrentRoundClock(t, services);
        if (!clock->exists()) {
            context.err << "The round clock has not been started for round "
                        << t.roundState.currentRound << "\n";
            return ExitRefused;
        }
    }
    // A question not answered (exit 3) is told by the caller; every other refusal here.
    if (!clock) {
        // The last box tells the two cases apart. No box, or a last box with just Ok, is a refusal
        // to report now; a last box with other buttons is a question still waiting for its answer.
        if (context.dialogs.shown().empty() ||
            context.dialogs.shown().back().buttons == Buttons::Ok) {
            flushMessages(context, context.err);
            return ExitRefused;
        }
        // The boxes are left in place, not flushed, so that the caller can still find the
        // question.
        return ExitDone;
    }
    // The one box a change can show on success is the question that --yes answered.
    context.dialogs.clearShown();
    // The clock text is worked out against the time read at this moment, not the time of the
    // change.
    context.out << clockText(*clock, services.clock.reading()) << "\n";
    return ExitDone;
}

int cmdShowProjector(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    if (!parseArguments(words, {}, {}, args, context.err) || args.positional.size() < 2 ||
        args.positional.size() > 4) {
        context.err << ProjectorUsage << "VIEW is one of: " << projectorViewNames() << "\n";
        return ExitUsage;
    }
    // Without a VIEW word the first entry of projectorViews is used. The view is found before the
    // opening because its guardItem decides which menu guard applies.
    const ProjectorView* view = findProjectorView(
        args.positional.size() >= 3 ? args.positional[2] : projectorViews().front().name);
    if (!view) {
        context.err << "unknown view " << args.positional[2] << "\n"
                    << ProjectorUsage << "VIEW is one of: " << projectorViewNames() << "\n";
        return ExitUsage;
    }
    int page = 1;
    if (args.positional.size() == 4) {
        std::optional<int> given = wholeNumber(args.positional[3], false);
        if (!given || *given < 1) {
            context.err << "PAGE must be a page number from 1: " << args.positional[3] << "\n"
                        << ProjectorUsage;
            return ExitUsage;
        }
        page = *given;
    }
    if (int s = openTournament(context, args.positional[0], view->guardItem, Access::Show);
        s != ExitDone) {
        return s;
    }
    const Tournament& t = context.tournament;
    // The content is built for the current round; the command has no word for another one.
    const ProjectorContent content =
        projectorContent(*view, t, context.services, t.roundState.currentRound);
    if (!content.unavailable.empty()) {
        context.err << content.unavailable << "\n";
        return ExitRefused;
    }
    // The pages as a full HD screen shows them in the fixed-pitch face of the window.
    const ProjectorLayout layout =
        layoutProjector(content, StandardScreenWidth, StandardScreenHeight, fixedPitchMeasure());
    // The page count is known only after the layout, so a page beyond the end is refused here,
    // while a page below 1 was already a usage error.
    if (page > layout.pages) {
        context.err << "The " << view->name << " view has " << layout.pages
                    << (layout.pages == 1 ? " page" : " pages") << "; there is no page " << page
                    << "\n";
        return ExitRefused;
    }
    // When no clock exists for the round, the heading gets an empty string, and the page is still
    // printed.
    const RoundClock clock = CurrentRoundClock(t, context.services);
    const std::string clockShown =
        clock.exists() ? clockText(clock, context.services.clock.reading()) : std::string();
    flushMessages(context, context.err);
    for (const std::string& line :
         projectorPageLines(projectorHeading(t, content), clockShown, content, layout, page)) {
        context.out << line << '\n';
    }
    return ExitDone;
}

}  // namespace quorvane::cli

#include <ostream>
#include <sstream>

#include "cli/Commands.h"
#include "pairing/Draw.h"
#include "session/DrawCommand.h"

namespace quorvane::cli {

namespace {

// Writes the plain boxes shown so far (not the questions) to the stream, line by line.
void flushPlainBoxes(Context& context, std::ostream& stream) {
    for (const ShownBox& box : context.dialogs.shown()) {
        if (box.buttons != Buttons::Ok) continue;
        std::istringstream lines(box.text);
        std::string line;
        while (std::getline(lines, line)) stream << line << '\n';
    }
    context.dialogs.clearShown();
}

}  // namespace

int cmdDraw(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    if (!parseArguments(words, {}, {}, args, context.err) || args.positional.size() != 1) {
        context.err << "usage: quorvane-cli draw CODE\n";
        return ExitUsage;
    }
    if (int s = openTournament(context, args.positional[0], "the_draw"); s != ExitDone) return s;
    Tournament& t = context.tournament;

    // "Make &Draw".
    switch (TheDrawCommand(t, context.services)) {
        case DrawCommandOutcome::Refused:
        case DrawCommandOutcome::Stopped:
            flushMessages(context, context.err);
            return ExitRefused;
        case DrawCommandOutcome::Cancelled:
            // The question goes to standard error with exit status 3; nothing was changed.
            return ExitDone;
        case DrawCommandOutcome::OpenWindow:
            break;
    }
    flushPlainBoxes(context, context.out);

    // The Draw button of the draw window.
    TextDrawPanel panel;
    for (const std::string& line : drawGreetingLines()) panel.print(line);
    switch (PressDrawButton(t, context.services, panel)) {
        case DrawButtonOutcome::Drawn:
            for (const std::string& line : panel.lines()) context.out << line << '\n';
            flushMessages(context, context.err);
            return saveAsEnd(context);
        case DrawButtonOutcome::Failed:
            flushMessages(context, context.err);
            // A redraw may have cleared the round: the files follow memory, as at End.
            if (int s = saveAsEnd(context); s != ExitDone) return s;
            return ExitRefused;
        case DrawButtonOutcome::SaveFailed:
            flushMessages(context, context.err);
            return ExitRefused;
    }
    return ExitRefused;
}

}  // namespace quorvane::cli

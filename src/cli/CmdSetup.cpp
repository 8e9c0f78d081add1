/*
 * Creates tournaments and shows or edits their setup from the command line, following the steps of
 * the dialogue and the setup window. Creation passes each argument through the matching answer
 * check and writes only after all of them are accepted. Setup turns its words into a list of
 * edits, opens the tournament, applies the edits in order to a form and saves that form. With no
 * edits it prints the form's rows instead. Toggle boxes are changed through their click functions,
 * other boxes by direct assignment.
 */
#include <cctype>
#include <ostream>

#include "cli/Commands.h"
#include "platform/Utf8.h"
#include "session/Creation.h"
#include "session/SetupRules.h"

namespace quorvane::cli {

namespace {

int refuse(Context& context, const std::string& reason) {
    context.err << reason << '\n';
    return ExitRefused;
}

// The reason printed when an answer of the creation dialogue is not accepted: the message the
// window shows before asking again, or the question itself.
int refuseAnswer(Context& context, const TextAnswer& answer, const std::string& question) {
    return refuse(context, answer.message.empty() ? question + ": not accepted" : answer.message);
}

// A box of the setup window named on the command line.
struct FieldEdit {
    int box = 0;
    std::string value;
};

// Turns a field name into its box number, ignoring ASCII case, or returns 0 when there is none.
// Besides the names in the table it takes text followed by one or two digits: Text7 becomes text7,
// then the digits 7, then box 7 if that lies between NameBox and SetupBoxes.
int boxByName(const std::string& field) {
    static const std::vector<std::pair<std::string, int>> names = {
        {"name", NameBox},
        {"rounds", RoundsBox},
        {"duels", DuelsBox},
        {"conversion", ConversionBox},
        {"bye", ByeBox},
        {"rated", RatedBox},
        {"sanctioned", SanctionedBox},
        {"event", EventNumberBox},
        {"numbersystem", NumberSystemBox},
    };
    const std::string lower = asciiLower(field);
    for (const auto& [name, box] : names) {
        if (lower == name) return box;
    }
    if (lower.size() > 4 && lower.rfind("text", 0) == 0) {
        const std::string digits = lower.substr(4);
        // The limit of two digits keeps std::stoi from throwing on a huge number. The cast is
        // needed because std::isdigit is undefined for negative char values.
        if (digits.size() <= 2 && std::isdigit(static_cast<unsigned char>(digits[0])) &&
            (digits.size() == 1 || std::isdigit(static_cast<unsigned char>(digits[1])))) {
            const int box = std::stoi(digits);
            if (box >= NameBox && box <= SetupBoxes) return box;
        }
    }
    return 0;
}

}  // namespace

int cmdCreate(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    const char* usage =
        "usage: quorvane-cli create NAME [--max-rounds N] [--rated] [--sanctioned EVENT "
        "[--number-system NAME]] [--double] [--conversion]\n";
    // A number system has meaning only for a sanctioned tournament, so giving it without
    // --sanctioned is a usage error and not silently ignored.
    if (!parseArguments(words, {"--max-rounds", "--sanctioned", "--number-system"},
                        {"--rated", "--double", "--conversion"}, args, context.err) ||
        args.positional.size() != 1 || (args.has("--number-system") && !args.has("--sanctioned"))) {
        context.err << usage;
        return ExitUsage;
    }
    Services& services = context.services;
    // The generator is reseeded before the first code is made.
    services.random.reseed();
    Creation creation;
    creation.code = makeTournamentCode(services);

    TextAnswer name = takeNameAnswer(args.positional[0]);
    if (name.outcome != Answer::Accepted) return refuseAnswer(context, name, NamePrompt);
    creation.name = name.value;

    creation.sanctioned = args.has("--sanctioned");
    creation.rated = args.has("--rated");
    creation.pointsConversion = args.has("--conversion");
    creation.doubleTournament = args.has("--double");
    if (creation.doubleTournament) {
        // The first code is passed along when the second is made, so creation.code has to be set
        // before this point.
        creation.secondCode = makeTournamentCode(services, creation.code);
    }

    // Without the option the text 20 goes through the same check as a typed number.
    NumberAnswer rounds = takeMaxRoundsAnswer(args.value("--max-rounds").value_or("20"));
    if (rounds.outcome != Answer::Accepted) {
        return refuse(context, "Maximum number of rounds needed: not a number");
    }
    creation.maxRounds = rounds.value;

    if (creation.sanctioned) {
        TextAnswer event = takeEventNumberAnswer(args.value("--sanctioned"));
        if (event.outcome != Answer::Accepted) return refuseAnswer(context, event, EventPrompt);
        creation.eventNumber = event.value;
        TextAnswer system = takeNumberSystemAnswer(args.value("--number-system"));
        if (system.outcome != Answer::Accepted) {
            return refuseAnswer(context, system, NumberSystemPrompt);
        }
        creation.numberSystemName = system.value;
    }

    // This comes after all the checks, so a refused answer returns before writeCreation is called.
    if (!writeCreation(creation, services)) {
        flushMessages(context, context.err);
        return ExitRefused;
    }
    // Only the code, or both codes separated by a space, goes to the output, so a script can read
    // the line directly.
    context.out << creation.code;
    if (creation.doubleTournament) context.out << ' ' << creation.secondCode;
    context.out << '\n';
    return ExitDone;
}

int cmdSetup(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    const char* usage = "usage: quorvane-cli setup CODE [FIELD=VALUE...]\n";
    if (!parseArguments(words, {}, {}, args, context.err) || args.positional.empty()) {
        context.err << usage;
        return ExitUsage;
    }
    // Every field is checked before anything is done.
    std::vector<FieldEdit> edits;
    // Word 0 is the tournament code, so the fields start at 1.
    for (std::size_t i = 1; i < args.positional.size(); ++i) {
        const std::string& word = args.positional[i];
        const std::size_t equals = word.find('=');
        // A word without an equals sign gets box 0 and is rejected like an unknown name, so the
        // substr below always has a real position. The split is at the first equals sign: name=A=B
        // sets the name to A=B, and name= gives an empty value.
        const int box = equals == std::string::npos ? 0 : boxByName(word.substr(0, equals));
        if (box == 0) {
            context.err << "not a field of the setup window: " << word << '\n' << usage;
            return ExitUsage;
        }
        FieldEdit edit{box, word.substr(equals + 1)};
        if (isSetupToggle(box)) {
            const std::string lower = asciiLower(edit.value);
            if (lower != "yes" && lower != "no") {
                context.err << word.substr(0, equals) << " takes yes or no\n";
                return ExitUsage;
            }
            // The spelling is made uniform because the value is later compared exactly with the
            // text in the form's box.
            edit.value = lower == "yes" ? "Yes" : "No";
        }
        edits.push_back(std::move(edit));
    }

    // Listing the fields asks only for Show access; Change is requested once there is something to
    // edit.
    const Access access = edits.empty() ? Access::Show : Access::Change;
    if (int s = openTournament(context, args.positional[0], "su", access); s != ExitDone) return s;
    Tournament& t = context.tournament;
    SetupForm form = loadSetupForm(t);

    if (edits.empty()) {
        for (const SetupRow& row : setupRows(form)) {
            context.out << row.label << '\t';
            for (std::size_t v = 0; v < row.values.size(); ++v) {
                if (v > 0) context.out << '\t';
                context.out << row.values[v];
            }
            context.out << '\n';
        }
        return ExitDone;
    }

    // Edits run in the order typed, so when a text field is given twice the last value stands.
    for (const FieldEdit& edit : edits) {
        if (!isSetupToggle(edit.box)) {
            // A maximum length of zero or less means the value is not cut.
            const int maxLength = setupBoxMaxLength(edit.box);
            form.box(edit.box) = maxLength > 0 ? utf8Left(edit.value, maxLength) : edit.value;
            continue;
        }
        // The toggle functions take no target value, so a box that already holds the wanted answer
        // must be skipped. Rated=yes on a form showing Yes would otherwise call toggleRated.
        if (form.box(edit.box) == edit.value) continue;
        if (edit.box == RatedBox) {
            toggleRated(form);
        } else if (edit.box == SanctionedBox) {
            toggleSanctioned(form);
        } else {
            // A late change prints its messages and carries on with the remaining edits. A
            // cancelled, refused or failed click returns at once, so saveSetupForm is not reached.
            switch (clickPointsConversion(form, t, context.services)) {
                case ConversionClick::Toggled:
                    break;
                case ConversionClick::LateChange:
                    flushMessages(context, context.out);
                    break;
                case ConversionClick::Cancelled:
                    return checkUnanswered(context);
                case ConversionClick::Refused:
                case ConversionClick::SaveFailed:
                    flushMessages(context, context.err);
                    return ExitRefused;
            }
        }
    }

    SetupSaveResult result = saveSetupForm(form, t, context.services);
    if (result.kind == SetupSaveResult::Stopped) {
        // The box number is not an index into the labels; setupRowOfBox converts it to the row
        // first.
        return refuse(context, "Save stopped at Text" + std::to_string(result.box) + " (" +
                                   form.label[static_cast<std::size_t>(setupRowOfBox(result.box))] +
                                   ")");
    }
    if (result.kind == SetupSaveResult::Refused || result.kind == SetupSaveResult::WriteFailed) {
        flushMessages(context, context.err);
        return ExitRefused;
    }
    return saveAsEnd(context);
}

}  // namespace quorvane::cli

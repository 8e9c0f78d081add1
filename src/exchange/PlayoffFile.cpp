/*
 * Turns a playoff seeding list into text and back, and carries it between memory and one file in
 * the working directory. SavePlayoffFile wraps WriteSeedingFile with a message box for a failed
 * write; ReadSeedingFile looks the file up, reads it under a size limit and gives the bytes to
 * parseSeedingFile. The method stands alone on the first line and each later line holds one entry,
 * an order that both directions must share.
 */
#include "exchange/PlayoffFile.h"

#include "platform/TextFile.h"
#include "platform/Utf8.h"

namespace quorvane {

std::string seedingFileText(const SeedingFile& file) {
    ItemWriter writer;
    writer.text(file.method).endLine();
    for (const SeedingEntry& entry : file.entries) {
        writer.text(entry.seed).text(entry.player).text(entry.name).endLine();
    }
    return writer.take();
}

std::optional<SeedingFile> parseSeedingFile(std::string_view bytes) {
    ItemReader reader(decodeFileText(bytes));
    SeedingFile file;
    auto method = reader.readText();
    if (!method) return std::nullopt;
    file.method = *method;
    while (!reader.atEnd()) {
        auto seed = reader.readText();
        auto player = reader.readText();
        auto name = reader.readText();
        // Entries are taken in threes. With four items after the method, the first three make an
        // entry, the fourth finds no partner, and the whole list is refused.
        if (!seed || !player || !name) return std::nullopt;
        file.entries.push_back({*seed, *player, *name});
    }
    return file;
}

IoResult WriteSeedingFile(Services& services, const SeedingFile& file) {
    return replaceFileAtomically(services.fs, services.workPath(PlayoffFileName),
                                 seedingFileText(file));
}

bool SavePlayoffFile(Services& services, const SeedingFile& file) {
    IoResult written = WriteSeedingFile(services, file);
    if (written) return true;
    services.dialogs.message(std::string("The playoff file ") + PlayoffFileName +
                                 " could not be written.\n" + written.message,
                             Buttons::Ok, Icon::Critical);
    return false;
}

std::optional<SeedingFile> ReadSeedingFile(Services& services) {
    auto path = findFileNoCase(services.fs, services.workDir, PlayoffFileName);
    if (!path) return std::nullopt;
    auto bytes = readBoundedFile(services, *path, ExchangeFileLimit);
    if (!bytes) return std::nullopt;
    return parseSeedingFile(*bytes);
}

}  // namespace quorvane

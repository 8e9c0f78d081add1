/*
 * Prints to a PDF file by way of a separate helper program. The printer object collects the pages
 * as text in a TextPrinter; only at endDoc is the helper started, with the target path, face and
 * size as arguments and the whole text on its standard input. Its exit status decides what
 * failed() reports, so that answer means something only after endDoc. The helper is looked up
 * relative to the folder of the running program.
 */
#include "cli/PdfPrinter.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

// POSIX leaves this declaration to the program; it is passed on so that the helper runs with the
// same environment.
extern char** environ;

#ifndef QUORVANE_PDF_HELPER
// Taken relative to the folder of the running program unless the build defines another path.
#define QUORVANE_PDF_HELPER "../libexec/quorvane/quorvane-print"
#endif

namespace quorvane::cli {

namespace {

// Writes all of data to fd; false when the reader went away or the write failed.
bool writeAll(int fd, const std::string& data) {
    // A pipe may take only part of the data, so each write goes on from where the last one
    // stopped: if 65536 of 100000 bytes were taken, the next call offers the remaining 34464.
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        // A signal that interrupts the call before anything was written is no failure; the same
        // piece is offered again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Runs the helper with the given arguments, its standard input fed with input; true when it
// exited with status 0.
bool runHelper(const std::vector<std::string>& arguments, const std::string& input,
               std::ostream& err) {
    const std::string helper = pdfHelperPath();
    if (helper.empty()) {
        err << "The PDF printer could not be found: the path of this program is unknown\n";
        return false;
    }
    // The entries point into the strings of arguments and helper, so both must stay unchanged
    // until posix_spawn has returned.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // By convention the first argument is the program's own path; the null pointer that ends the
    // list is already in place.
    argv.insert(argv.begin(), const_cast<char*>(helper.c_str()));

    int fds[2];
    // Close-on-exec keeps the helper from inheriting the write end. If it held a copy, it would
    // never see the end of its input and both programs would wait for ever.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        err << "The PDF printer could not be started: " << std::strerror(errno) << "\n";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on standard input does not carry the close-on-exec mark, so it is the one end
    // of the pipe that the helper keeps.
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    // The helper gets the default reaction to a closed pipe, whatever this program ignores.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, helper.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[0]);
    // posix_spawn returns the error number itself, so the message is made from that value and not
    // from errno.
    if (spawned != 0) {
        ::close(fds[1]);
        err << "The PDF printer " << helper << " could not be started: " << std::strerror(spawned)
            << "\n";
        return false;
    }
    // A helper that ends before reading everything must not end this program with SIGPIPE.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &previous);
    const bool written = writeAll(fds[1], input);
    ::close(fds[1]);
    ::sigaction(SIGPIPE, &previous, nullptr);
    // The helper is waited for even when the writing failed, so that no finished process is left
    // behind.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    // Status 0 alone is not enough: a helper that ended without taking all the text counts as
    // failed too.
    return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string pointsText(double points) {
    std::ostringstream text;
    // The classic locale keeps the decimal sign a point whatever locale is set, and 17 digits let
    // the double be read back exactly: 10 becomes "10" and 10.5 becomes "10.5".
    text.imbue(std::locale::classic());
    text.precision(17);
    text << points;
    return text.str();
}

class HelperPdfPrinter : public Printer {
public:
    HelperPdfPrinter(std::string path, std::ostream& err) : m_path(std::move(path)), m_err(err) {}

    void setFont(const std::string& face) override { m_pages.setFont(face); }
    void setFontSize(double points) override { m_pages.setFontSize(points); }
    bool begin() override {
        m_failed = false;
        // Starting again drops the earlier pages together with their face and size, so the font
        // has to be set after begin.
        m_pages = TextPrinter();
        return m_pages.begin();
    }
    int page() const override { return m_pages.page(); }
    void printLine(const std::string& line) override { m_pages.printLine(line); }
    void newPage() override { m_pages.newPage(); }
    void endDoc() override {
        m_pages.endDoc();
        std::vector<std::string> arguments{"--pdf", m_path};
        // An empty face, or a size that is not above 0, is left out of the arguments, and the
        // choice is then the helper's.
        if (!m_pages.face().empty()) {
            arguments.insert(arguments.end(), {"--face", m_pages.face()});
        }
        if (m_pages.size() > 0) {
            arguments.insert(arguments.end(), {"--size", pointsText(m_pages.size())});
        }
        m_failed = !runHelper(arguments, m_pages.text(), m_err);
    }
    bool failed() const override { return m_failed; }

private:
    std::string m_path;
    std::ostream& m_err;
    TextPrinter m_pages;
    bool m_failed = false;
};

}  // namespace

std::string pdfHelperPath() { return helperProgramPath(QUORVANE_PDF_HELPER); }

std::string helperProgramPath(const std::string& relative) {
    std::vector<char> buffer(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink adds no terminating null and cuts a long path without saying so; a result that
    // fills the whole buffer may be cut and is treated as unknown.
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return "";
    const std::string self(buffer.data(), static_cast<std::size_t>(n));
    const std::size_t slash = self.rfind('/');
    if (slash == std::string::npos) return "";
    // From /usr/bin/quorvane-cli the default gives /usr/bin/../libexec/quorvane/quorvane-print,
    // shortened to /usr/libexec/quorvane/quorvane-print. This works on the text alone, so the
    // helper need not exist yet.
    return std::filesystem::path(self.substr(0, slash + 1) + relative).lexically_normal().string();
}

// The printer keeps a reference to err, which must therefore outlive it.
std::unique_ptr<Printer> makePdfPrinter(const std::string& path, std::ostream& err) {
    return std::make_unique<HelperPdfPrinter>(path, err);
}

}  // namespace quorvane::cli

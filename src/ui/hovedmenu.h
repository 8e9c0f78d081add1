#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "reports/Printout.h"
#include "store/TournamentLock.h"
#include "ui/SingleWindow.h"

namespace quorvane::venue {
class VenueServer;
}

namespace quorvane {

class rm;

// The main window: menu bar, start panel, code entry, round selector and status panel. It owns
// the one open tournament; every other window works on it through tournament().
class hovedmenu : public QMainWindow {
    Q_OBJECT
public:
    explicit hovedmenu(Services& services, QWidget* parent = nullptr);
    ~hovedmenu() override;

    Tournament& tournament() { return m_tournament; }
    Services& services() { return m_services; }
    Dialogs& dialogs() { return m_services.dialogs; }

    // Redraws the status panel from the open tournament (empty when none is loaded).
    void refreshStatusPanel();
    // Frame2 and Picture1.
    void hideStatusPanel();
    void showStatusPanel();
    // Frame1, Command1 and Command2.
    void showStartPanel();
    void hideStartPanel();
    // A window opened from this one: End closes it (running its own closing actions).
    void registerChildWindow(QWidget* window);

    // Sets the caption as an activation of the window does.
    void Form_Activate();
    // The ReadMe window (made on first use).
    rm& readMeWindow();
    // The menu of the ReadMe pages.
    QMenu* readMeMenu() const { return readme; }

    // --- Controls (named as the form names them) ---
    QGroupBox* Frame1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLineEdit* Text1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPlainTextEdit* Picture1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command8 = nullptr;

    // --- Menu commands, run once the item's guard has passed ---
    void su_Click();
    void pln_Click();
    void pld_Click();
    void vis_spillere2_Click();
    void vis_spillere_Click();
    void print_spillere2_Click();
    void print_spillere_Click();
    void kamp_res_Click();
    void R_diskette_Click();
    void vis_stilling_Click();
    void print_stilling_Click();
    void the_draw_Click();
    void vis_program1_Click();
    void vis_program2_Click();
    void print_program1_Click();
    void print_program2_Click();
    void playoff_Click();
    void foresp_Click();
    void vis_master_Click();
    void vis_dcrapport_Click();
    void print_master_Click();
    void print_dcrapport_Click();
    void dc_file_Click();
    void vis_double_Click();
    void print_double_Click();
    void venue_slips_Click();
    void vis_outstanding_Click();
    void print_outstanding_Click();
    void publish_Click();
    void history_Click();
    void projector_Click();
    void venue_swap_Click();
    void venue_network_Click();
    // The venue web server of the open tournament (nullptr until the network is first opened).
    venue::VenueServer* venueServer() const { return m_venue; }
    void slut_Click();
    // ReadMe pages and About (no guard).
    void ShowReadMePage(int index);
    void ShowAbout();

    // The match program outputs run by "&OK" of the round selector for session.selectedRound.
    void ShowMatchProgramByTable();
    void ShowMatchProgramByPlayer();
    void PrintMatchProgramByTable();
    void PrintMatchProgramByPlayer();
    // The result slips of session.selectedRound, chosen in the round selector like the above.
    void PrintResultSlips();
    // Refills the window of the tables still playing when it is shown.
    void refreshOutstanding();
    // After a restore from the history or a change of the pairings: the status panel, the
    // caption and the report windows.
    void afterRestore();
    // Shows the saved tournament on the projector when it is open.
    void refreshProjector();
    // Tournament creation, started by "Create &new tournament".
    void StartCreation();

signals:
    // The program ends: End answered No, a fatal opening error, or the window closed.
    void programEnded();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct MenuItem;
    static const std::vector<MenuItem>& menuItems();

    void buildMenuBar();
    void buildPanels();
    // The four panels of the main window, top to bottom.
    QGroupBox* buildStartPanel(QWidget* central);
    QGroupBox* buildCodeEntry(QWidget* central);
    QGroupBox* buildStatusPanel(QWidget* central);
    QGroupBox* buildRoundSelector(QWidget* central);
    void fitMenuBar();
    void runGuarded(const char* item, void (hovedmenu::*command)());
    void setCaption(const std::string& caption);
    void Command1_Click();
    void Command2_Click();
    void Text1_Change(const QString& text);
    void Command3_Click();
    void Command8_Click();
    void hideRoundSelector();
    void openRoundSelector(TournamentSession::MatchProgramRequest request);
    void closeChildWindows();
    // Fills and shows a report window of the open tournament, made on first use.
    template <class W>
    void showReport(W& (*makeOrRaise)(QWidget*, const Tournament&, Dialogs&, const DateTime&)) {
        registerChildWindow(&makeOrRaise(this, m_tournament, dialogs(), m_services.clock.now()));
    }
    // Prints a report on a printer of the machine, offering the PDF file named after the report
    // (and the round, when above 0).
    void printReport(const Printout& printout, const std::string& report, int round = 0);
    // Registers a window made for a menu command; with deleteOnClose it goes when it closes.
    template <class W>
    W* adoptWindow(W* window, bool deleteOnClose) {
        if (deleteOnClose) window->setAttribute(Qt::WA_DeleteOnClose);
        registerChildWindow(window);
        return window;
    }
    // Shows the one window of type W that works on the open tournament with the services.
    template <class W>
    W* showWindow(WindowReuse reuse, bool deleteOnClose) {
        return showSingleWindow<W>(this, reuse, [this, deleteOnClose] {
            return adoptWindow(new W(m_tournament, m_services, this), deleteOnClose);
        });
    }
    void quitProgram();

    Services& m_services;
    Tournament m_tournament;
    // Held from Run Tournament until End: no other process changes the open tournament.
    TournamentLock m_lock;
    // Stops the venue web server, closing every connection (End, closing the program).
    void stopVenueServer();
    venue::VenueServer* m_venue = nullptr;
    QMenu* readme = nullptr;
    std::vector<QPointer<QWidget>> m_children;
    rm* m_readMe = nullptr;
    bool m_ending = false;
};

}  // namespace quorvane

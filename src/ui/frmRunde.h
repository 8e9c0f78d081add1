#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "model/Tournament.h"
#include "platform/Services.h"

namespace quorvane {

// The draw window: tells the director the draw is working, runs the draw engine on "&Draw" and
// shows its lines. Not modal. A Draw hides it (it stays loaded); Exit unloads it.
class frmRunde : public QWidget {
    Q_OBJECT
public:
    frmRunde(Tournament& tournament, Services& services, QWidget* parent = nullptr);
    ~frmRunde() override;

    // Runs every time the window is shown: names the round and greets.
    void Form_Activate();
    // "&Draw": runs the draw with the green light on, then hides the window.
    void Command1_Click();
    // "E&xit": shows the status panel again and unloads the window.
    void Command2_Click();

    // The lines of Picture2, as shown.
    QStringList lines() const;

    // --- Controls (named as the form names them) ---
    QGroupBox* Frame2 = nullptr;
    QPlainTextEdit* Picture2 = nullptr;
    QLabel* Picture1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

signals:
    // The window left the screen: hidden after a draw (a failed one too), or closed by Exit or
    // its title bar. The main window makes its status panel visible again.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Panel;

    Tournament& m_tournament;
    Services& m_services;
    std::unique_ptr<Panel> m_panel;
    bool m_exiting = false;
};

}  // namespace quorvane

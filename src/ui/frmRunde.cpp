/*
 * Runs the draw of a round and shows its progress in a text box, with a green light beside the
 * buttons. Panel is the link: Command1_Click hands it to PressDrawButton, text printed through it
 * appears in Picture2, and setLight shows or hides Picture1. Each time the program shows the
 * window, it starts with an emptied panel and the greeting lines. Draw, Exit and the title bar all
 * emit closed, and m_exiting keeps Exit from doing so twice.
 */
#include "ui/frmRunde.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QShowEvent>
#include <QVBoxLayout>

#include "pairing/Draw.h"
#include "session/DrawCommand.h"
#include "ui/PictureBox.h"
#include "ui/TabOrder.h"
#include "ui/WindowKeys.h"

namespace quorvane {

// Picture2 and the green light as the draw engine prints into them.
class frmRunde::Panel : public DrawPanel {
public:
    explicit Panel(frmRunde& window) : m_window(window) {}

    void clear() override {
        m_lines.clear();
        m_open = false;
        show();
    }
    // Text is added to the last line as long as that line is open: "Round " without a line end
    // followed by "3" with one gives the single line "Round 3". The next print then starts a new
    // line.
    void print(const std::string& text, bool lineEnd) override {
        if (m_open && !m_lines.isEmpty()) {
            m_lines.back() += QString::fromStdString(text);
        } else {
            m_lines << QString::fromStdString(text);
        }
        m_open = !lineEnd;
        show();
    }
    void setLight(bool on) override { m_window.Picture1->setVisible(on); }
    // The draw runs inside the button's click handler, so both widgets are painted at once instead
    // of waiting for the event loop.
    void repaint() override {
        m_window.Picture2->repaint();
        m_window.Picture1->repaint();
    }
    const QStringList& lines() const { return m_lines; }

private:
    void show() { m_window.Picture2->setPlainText(m_lines.join('\n')); }

    frmRunde& m_window;
    QStringList m_lines;
    bool m_open = false;
};

namespace {

QPixmap greenLight() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 64, 0), 2));
    // The bright centre at (12, 12) lies up and left of the circle's middle at (16, 16), which
    // makes the light look round.
    QRadialGradient glow(QPointF(12, 12), 16);
    glow.setColorAt(0, QColor(180, 255, 180));
    glow.setColorAt(1, QColor(0, 200, 0));
    painter.setBrush(glow);
    painter.drawEllipse(QRectF(3, 3, 26, 26));
    return pixmap;
}

}  // namespace

// The panel is created before the controls exist. That works because its constructor only keeps
// the reference to the window and touches no widget.
frmRunde::frmRunde(Tournament& tournament, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_tournament(tournament),
      m_services(services),
      m_panel(std::make_unique<Panel>(*this)) {
    setObjectName("frmRunde");
    setWindowTitle("Performing Swiss-Draw");
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette green = palette();
    green.setColor(QPalette::Window, QColor(0, 128, 0));
    green.setColor(QPalette::WindowText, Qt::white);
    setPalette(green);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    Picture2 = makePictureBox(Frame2, "Picture2");
    QPalette grey = Picture2->palette();
    grey.setColor(QPalette::Base, QColor(192, 192, 192));
    grey.setColor(QPalette::Text, Qt::black);
    Picture2->setPalette(grey);
    QFontMetrics metrics(Picture2->font());
    Picture2->setFixedSize(metrics.horizontalAdvance(QString(44, 'M')), metrics.lineSpacing() * 11);
    auto* frameLayout = new QVBoxLayout(Frame2);
    frameLayout->addWidget(Picture2);

    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    Picture1->setPixmap(greenLight());
    Picture1->setFixedSize(32, 32);

    Command1 = new QPushButton("&Draw", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    pressOnEnter(this, {Command1});
    Command2 = new QPushButton("E&xit", this);
    Command2->setObjectName("Command2");
    connect(Command1, &QPushButton::clicked, this, &frmRunde::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmRunde::Command2_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Picture1);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame2);
    layout->addLayout(buttons);

    // Load: the light is out until the draw runs.
    Picture1->hide();
    setFixedSize(sizeHint());
    setReadingTabOrder(this);
}

// Defined here because destroying the unique_ptr needs the complete Panel class.
frmRunde::~frmRunde() = default;

QStringList frmRunde::lines() const { return m_panel->lines(); }

void frmRunde::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for example on restoring a minimized
    // window, and must not wipe the output of a draw.
    if (!event->spontaneous()) Form_Activate();
}

void frmRunde::Form_Activate() {
    Frame2->setTitle(QString::fromStdString(drawFrameCaption(m_tournament)));
    m_panel->clear();
    for (const std::string& line : drawGreetingLines()) m_panel->print(line, true);
    m_panel->repaint();
}

void frmRunde::Command1_Click() {
    PressDrawButton(m_tournament, m_services, *m_panel);
    // After a failure too the main window gets its status panel back, so it never stays blank
    // behind the hidden draw window.
    emit closed();
    // Hiding does not go through closeEvent, so closed is not emitted again and the window is not
    // deleted; showing it again starts it afresh.
    hide();
}

void frmRunde::Command2_Click() {
    // Must be set before close(), whose closeEvent would otherwise emit closed a second time.
    m_exiting = true;
    emit closed();
    close();
}

void frmRunde::closeEvent(QCloseEvent* event) {
    // Closing the window by its title bar is the same as Exit.
    if (!m_exiting) emit closed();
    m_exiting = false;
    event->accept();
}

}  // namespace quorvane

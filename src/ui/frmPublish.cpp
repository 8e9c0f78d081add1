/*
 * Shows the publishing choices of one tournament and publishes its reports on request. The
 * constructor builds one check box for each publishable report, and Form_Load ticks the boxes from
 * the stored settings. The way back goes through keepSettings, which both Publish now and Save
 * call: it checks the choice, turns the boxes into a PublishSettings and stores it. An empty
 * report list stands for every report in both directions, so the two methods must agree on that
 * meaning.
 */
#include "ui/frmPublish.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "session/Publishing.h"
#include "ui/TabOrder.h"

namespace quorvane {

frmPublish::frmPublish(Tournament& tournament, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      m_tournament(tournament),
      m_services(services) {
    setObjectName("frmPublish");
    setWindowTitle("Publish");
    auto* layout = new QVBoxLayout(this);

    auto* folderRow = new QHBoxLayout;
    auto* folderLabel = new QLabel("&Folder:", this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setMinimumWidth(320);
    folderLabel->setBuddy(Text1);
    Command1 = new QPushButton("&Browse...", this);
    Command1->setObjectName("Command1");
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(Text1, 1);
    folderRow->addWidget(Command1);
    layout->addLayout(folderRow);

    auto* reports = new QGroupBox("Reports", this);
    reports->setObjectName("Frame1");
    auto* reportsLayout = new QGridLayout(reports);
    int index = 0;
    for (const PublishableReport& report : publishableReports()) {
        auto* box = new QCheckBox(QString::fromUtf8(report.title), reports);
        box->setObjectName(QString("Check1(%1)").arg(index));
        // The box shows the title but carries the report's name as a property, by which Form_Load
        // and keepSettings match it with the stored list.
        box->setProperty("report", QString::fromUtf8(report.name));
        // Two boxes go in a row: index 3 lands in row 1, column 1.
        reportsLayout->addWidget(box, index / 2, index % 2);
        Check1.push_back(box);
        ++index;
    }
    layout->addWidget(reports);

    auto* formats = new QHBoxLayout;
    Check3 = new QCheckBox("&HTML pages", this);
    Check3->setObjectName("Check3");
    Check4 = new QCheckBox("&CSV files", this);
    Check4->setObjectName("Check4");
    formats->addWidget(Check3);
    formats->addWidget(Check4);
    formats->addStretch(1);
    layout->addLayout(formats);

    Check2 = new QCheckBox("Publish &after every save", this);
    Check2->setObjectName("Check2");
    layout->addWidget(Check2);

    auto* buttons = new QHBoxLayout;
    Command2 = new QPushButton("&Publish now", this);
    Command2->setObjectName("Command2");
    Command2->setDefault(true);
    Command3 = new QPushButton("&Save", this);
    Command3->setObjectName("Command3");
    Command4 = new QPushButton("C&lose", this);
    Command4->setObjectName("Command4");
    buttons->addStretch(1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    buttons->addWidget(Command4);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &frmPublish::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmPublish::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmPublish::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmPublish::Command4_Click);
    // Loading writes to the boxes, so it must come after they are all created.
    Form_Load();
    setReadingTabOrder(this);
}

void frmPublish::Form_Load() {
    const PublishSettings settings =
        ReadPublishSettings(m_tournament, m_services).value_or(PublishSettings{});
    Text1->setText(QString::fromStdString(settings.folder));
    for (QCheckBox* box : Check1) {
        const std::string name = box->property("report").toString().toStdString();
        // An empty stored list ticks every box; otherwise only the listed names are ticked, and a
        // stored name without a box has no effect.
        box->setChecked(settings.reports.empty() ||
                        std::find(settings.reports.begin(), settings.reports.end(), name) !=
                            settings.reports.end());
    }
    Check2->setChecked(settings.afterEverySave);
    Check3->setChecked(settings.html);
    Check4->setChecked(settings.csv);
}

void frmPublish::Command1_Click() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, "Publish into folder", Text1->text());
    // A cancelled folder dialog returns an empty string, and the folder already in the box then
    // stays.
    if (!folder.isEmpty()) Text1->setText(folder);
}

// Returns false when the choice is incomplete or storing fails; the callers then stop and leave
// the window open with the boxes as they are.
bool frmPublish::keepSettings() {
    PublishSettings settings;
    settings.folder = Text1->text().trimmed().toStdString();
    settings.afterEverySave = Check2->isChecked();
    settings.html = Check3->isChecked();
    settings.csv = Check4->isChecked();
    bool all = true;
    for (QCheckBox* box : Check1) {
        if (box->isChecked()) {
            settings.reports.push_back(box->property("report").toString().toStdString());
        } else {
            all = false;
        }
    }
    // This test must run before the list is cleared below, because from then on an empty list no
    // longer means that nothing was ticked.
    if (settings.reports.empty() || (!settings.html && !settings.csv)) {
        m_services.dialogs.message("Choose at least one report and one format to publish.");
        return false;
    }
    // With every box ticked the names are dropped, so a report added to publishableReports later
    // comes up ticked as well.
    if (all) settings.reports.clear();
    return SavePublishSettings(m_tournament, m_services, settings);
}

void frmPublish::Command2_Click() {
    if (!keepSettings()) return;
    // The settings are read back from the store, so publishing works from what was kept rather
    // than from the boxes.
    const PublishSettings settings =
        ReadPublishSettings(m_tournament, m_services).value_or(PublishSettings{});
    std::vector<std::string> written;
    if (!PublishNow(m_tournament, m_services, settings, &written)) return;
    m_services.dialogs.message(
        std::to_string(written.size()) + " files published in " + settings.folder, Buttons::Ok,
        Icon::Information, "Publish");
}

void frmPublish::Command3_Click() {
    if (keepSettings()) close();
}

void frmPublish::Command4_Click() { close(); }

}  // namespace quorvane

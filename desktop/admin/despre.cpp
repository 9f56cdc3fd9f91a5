/*
 * Builds the whole dialog in its constructor and keeps no pointers or state afterwards: a framed
 * panel holds the title row, version and picture, and an OK button below it closes the dialog
 * through accept.
 */
#include "despre.h"

#include "smooth_button.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace vandrel::desktop {

// Each widget is created with the dialog or the panel as parent, so Qt deletes them with the
// dialog and local pointers are enough.
TDespre::TDespre(DesktopProgram& program, const QString& programName, QWidget* parent)
    : DesktopDialog(program, QStringLiteral("Despre"), QStringLiteral("Despre"), 0, parent)
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);

    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("Image1"));
    // The picture is fitted inside 48 by 48 with its proportions kept, so one that is not square
    // comes out shorter on one side.
    icon->setPixmap(QPixmap(QStringLiteral(":/pictures/icon.png"))
                        .scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* name = new QLabel(programName, panel);
    name->setObjectName(QStringLiteral("Label1"));
    QFont nameFont(QStringLiteral("DejaVu Sans"));
    nameFont.setPixelSize(27);
    nameFont.setBold(true);
    name->setFont(nameFont);
    auto* version = new QLabel(QStringLiteral("Versiunea 1.5"), panel);
    version->setObjectName(QStringLiteral("Label2"));
    // Starts as a copy of the name's font, so the version line stays bold and in the same family
    // at 15 pixels.
    QFont versionFont = nameFont;
    versionFont.setPixelSize(15);
    version->setFont(versionFont);
    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("Image2"));
    picture->setPixmap(QPixmap(QStringLiteral(":/pictures/logo.png"))
                           .scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(icon);
    titleRow->addSpacing(8);
    titleRow->addWidget(name);
    titleRow->addStretch();
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(18, 14, 18, 14);
    // titleRow was created without a parent; adding it here hands its ownership to the panel's
    // layout.
    panelLayout->addLayout(titleRow);
    panelLayout->addWidget(version);
    panelLayout->addSpacing(6);
    panelLayout->addWidget(picture, 0, Qt::AlignHCenter);

    auto* ok = smoothButton(QStringLiteral("AdvSmoothButton1"), QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addWidget(panel);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // Ties the dialog to the size its contents ask for. The user cannot resize it, and a longer
    // program name widens it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(340);
}

}  // namespace vandrel::desktop

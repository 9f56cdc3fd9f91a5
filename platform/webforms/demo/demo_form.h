#pragma once

#include "webforms/webforms.h"

#include <memory>
#include <vector>

namespace vandrel::webforms::demo {

// A small phone-style form with about fifty controls: a counter with an
// asynchronous and a full-submit button, an edit, a check box, a list, a
// popup, a message dialog, a timer and rows of labels. The HTTP test, the
// browser test and the benchmark run on it.
class DemoForm : public Form {
public:
    explicit DemoForm(Session& session);

    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    PhoneStyle TIWIPhoneStyle1{*this, QStringLiteral("TIWIPhoneStyle1")};
    GradientBar IWHeader{*this, QStringLiteral("IWHeader")};
    Label IWLabelCount{*this, QStringLiteral("IWLabelCount"), QStringLiteral("0")};
    Button IWButtonAsync{*this, QStringLiteral("IWButtonAsync"), QStringLiteral("Add one")};
    Button IWButtonSubmit{*this, QStringLiteral("IWButtonSubmit"), QStringLiteral("Add one and reload")};
    Edit IWEditName{*this, QStringLiteral("IWEditName")};
    Button IWButtonHello{*this, QStringLiteral("IWButtonHello"), QStringLiteral("Hello")};
    Label IWLabelHello{*this, QStringLiteral("IWLabelHello")};
    CheckBox IWCheckHide{*this, QStringLiteral("IWCheckHide"), QStringLiteral("Hide the rows")};
    Region IWRegionList{*this, QStringLiteral("IWRegionList")};
    PhoneList IWList{IWRegionList, QStringLiteral("IWList")};
    Label IWLabelPicked{IWRegionList, QStringLiteral("IWLabelPicked")};
    PhonePopup IWPopup{*this, QStringLiteral("IWPopup"), 3};
    Button IWButtonDial{*this, QStringLiteral("IWButtonDial"), QStringLiteral("Dial")};
    MessageDialog IWDialog{*this, QStringLiteral("IWDialog")};
    Timer IWTimer{*this, QStringLiteral("IWTimer"), 1000};
    Label IWLabelTicks{*this, QStringLiteral("IWLabelTicks"), QStringLiteral("0")};
    Region IWRegionRows{*this, QStringLiteral("IWRegionRows")};
    std::vector<std::unique_ptr<Label>> rows;

    int count = 0;
    int ticks = 0;
    int renders = 0;
};

// Maps "/demo/" (and "/" as the main form) to the demo form.
void installDemo(Application& app);

}  // namespace vandrel::webforms::demo

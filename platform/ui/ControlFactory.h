#pragma once
// Makes the plain widget of a template control, and gives a widget what its template says.
//
// The plain widget of each kind (the Qt class that a control class replacing it should derive
// from, so that it takes every setting of its kind):
//   Button QPushButton, CheckBox QCheckBox, RadioButton QRadioButton, GroupBox QGroupBox,
//   Static CStatic (a QLabel), Edit QLineEdit (ES_MULTILINE: QPlainTextEdit), ComboBox QComboBox,
//   ListBox QListWidget, ListCtrl CListCtrl, Progress QProgressBar, Slider QSlider,
//   Spin CSpinButtonCtrl, DateTime QDateTimeEdit, Custom QWidget.
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/DialogUnits.h"

class QWidget;

QWidget* CreateControl(const ControlTemplate& control, const DialogUnits& units, QWidget* parent);

// Id, style, place, visibility, enable state, text, text limit and the settings of the control's
// kind that the widget's class can take. Without WS_TABSTOP the widget takes the focus by click
// only. A combo box keeps its own height: the template's height is that of its drop-down list. An
// editable combo box keeps what is typed, as a Windows drop-down combo does: nothing completes
// it, and typing leaves no entry selected (currentIndex -1); only a pick from the list or an
// arrow key selects one.
void ApplyControlTemplate(
    QWidget* widget, const ControlTemplate& control, const DialogUnits& units);

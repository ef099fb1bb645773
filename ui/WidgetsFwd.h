#pragma once
// The widget classes a window's header holds pointers to, declared once for every such header (as <iosfwd>
// does for the streams); the window's unit includes what it uses.
class QAction;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;
class QWidget;

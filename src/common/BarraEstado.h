// A status bar whose panels are found by key, each with its text and tooltip, as the windows'
// status bars are filled by the form set-up.
#pragma once
#include <QLabel>
#include <QStatusBar>
#include <QString>
#include <vector>

class PanelBarra : public QLabel {
    Q_OBJECT
public:
    PanelBarra(const QString& key, QWidget* parent = nullptr);
    QString Key() const { return key_; }
    QString Text() const { return text(); }
    void SetText(const QString& texto) { setText(texto); }
    QString ToolTipText() const { return toolTip(); }
    void SetToolTipText(const QString& texto) { setToolTip(texto); }

private:
    QString key_;
};

class BarraEstado : public QStatusBar {
    Q_OBJECT
public:
    explicit BarraEstado(QWidget* parent = nullptr);
    // Adds a panel at the right end; a stretched panel takes the free width.
    PanelBarra* AgregaPanel(const QString& key, int stretch = 0);
    // The panel with that key (letter case ignored), or nullptr.
    PanelBarra* Panels(const QString& key) const;
    // The panel by number, counted from 1 in the order they were added; another number raises
    // error 9 (subscript out of range).
    PanelBarra* Panel(int numero) const;
    int Count() const { return static_cast<int>(panels_.size()); }

signals:
    // A double click on a panel, by its number from 1.
    void PanelDblClick(int numero);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<PanelBarra*> panels_;
};

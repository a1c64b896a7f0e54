// The supervisor authorisation dialog: the business-policy exceptions of a voucher listed, their
// requests sent to MA_CLAVEPIN for the supervisor's answering station and its answers read back,
// or the manual key the supervisor derives from the PIN shown here. OK tells the caller whether
// it was accepted; a new dialog (and PIN) serves each request.
#pragma once
#include <QDialog>
#include <QString>

class QFrame;
class QGroupBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class Label;
class TextBox;
}  // namespace ui

class frmClaveAutorizacion : public QDialog {
    Q_OBJECT
public:
    // Widths of the list's columns, in capital "X" of `medida`'s font.
    explicit frmClaveAutorizacion(const QWidget* medida = nullptr, QWidget* parent = nullptr);

    // Voucher type and point of sale, number and letter of the requests; accepted.
    QString TC;
    QString IdComprobante;
    bool OK = false;

    QTreeWidget* Lvw = nullptr;
    ui::Label* lblPIN = nullptr;
    QPushButton* cmdEnviar = nullptr;
    QPushButton* CmdLeer = nullptr;
    QGroupBox* FrmClave = nullptr;
    ui::TextBox* ClaveP1 = nullptr;
    ui::TextBox* ClaveP2 = nullptr;
    ui::TextBox* ClaveP3 = nullptr;
    ui::Label* lblAceptar = nullptr;
    QFrame* Shape1 = nullptr;
    ui::Label* lblMsn = nullptr;

    // One request of the list, "NO" until an answer says "SI".
    QTreeWidgetItem* AgregaItem(const QString& FechaHora, const QString& Motivo, const QString& Mensaje,
                                const QString& TipoCpte, const QString& NroCpte, const QString& Articulo,
                                const QString& Descripcion);
    // Two numbers of 1000 to 9999 joined by "-".
    static QString GeneraPinAutorizacion();

    void cmdEnviar_Click();
    void CmdLeer_Click();
    void lblAceptar_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString ArticuloRelleno(const QTreeWidgetItem* item) const;
    QString FiltroItem(const QTreeWidgetItem* item) const;
    void ColorIndicador(const char* color);

    int mError = 0;
    bool mTodasAutorizadas = false;
};

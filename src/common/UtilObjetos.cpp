// The controls helper: the confirm key, the move to the next field in tab order, the box of a
// data field and the key filter; and the query viewer. The move walks Qt's focus chain
// itself, so it also works on a window that is not shown.
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "platform/db/Ado.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

bool UtilControles::EsTeclaAceptar(int KeyCode) { return KeyCode == ui::vbKeyReturn; }

bool UtilControles::EsTeclaFinEdicion(int KeyCode) {
    return KeyCode == ui::vbKeyReturn || KeyCode == ui::vbKeyEscape || KeyCode == ui::vbKeyUp ||
           KeyCode == ui::vbKeyDown;
}

bool UtilControles::EsTeclaNavegacion(int KeyCode) {
    return KeyCode == ui::vbKeyReturn || KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyDown;
}

void UtilControles::SiguienteCampo(int& KeyCode, QWidget* Desde) {
    QWidget* desde = Desde ? Desde : QApplication::focusWidget();
    KeyCode = 0;
    if (!desde) return;
    QWidget* ventana = desde->window();
    for (QWidget* w = desde->nextInFocusChain(); w && w != desde; w = w->nextInFocusChain()) {
        if (w->window() != ventana || w->focusProxy()) continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) continue;
        if (!w->isEnabled() || !w->isVisibleTo(ventana)) continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

int UtilControles::IndiceCampo(const QString& DataField, const std::vector<ui::TextBox*>& Cajas) {
    const QString buscado = DataField.trimmed();
    for (size_t i = 0; i < Cajas.size(); ++i)
        if (Cajas[i] && Cajas[i]->DataField().trimmed().compare(buscado, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

void UtilControles::FiltraTecla(ui::TextBox*, int&) {}

void UtilControles::PreparaCampo(ui::TextBox*, bool) {}

void UtilControles::LimpiaFormulario(QWidget* Formulario, const QString& NombreArray) {
    if (!Formulario) return;
    for (ui::TextBox* caja : Formulario->findChildren<ui::TextBox*>())
        if (NombreArray.isEmpty() || caja->objectName().startsWith(NombreArray, Qt::CaseInsensitive))
            caja->SetText(QString());
}

void UtilControles::LimpiaCampos(const std::vector<ui::TextBox*>& Cajas) {
    for (ui::TextBox* caja : Cajas)
        if (caja) caja->SetText(QString());
}

void UtilControles::SeleccionaTexto(ui::TextBox* Caja) {
    if (Caja) Caja->selectAll();
}

void UtilControles::LlenaCampos(const std::vector<ui::TextBox*>& Cajas, const ado::Recordset& Rs) {
    // Reading a field moves nothing: the recordset is only read here.
    auto& rs = const_cast<ado::Recordset&>(Rs);
    if (rs.State() != ado::adStateOpen || rs.EOF_() || rs.BOF()) return;
    const UtilTexto util;
    for (ui::TextBox* caja : Cajas) {
        if (!caja) continue;
        const QString campo = caja->DataField().trimmed();
        if (campo.isEmpty()) continue;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            ado::Field& f = rs.Fields(i);
            if (f.Name.trimmed().compare(campo, Qt::CaseInsensitive) != 0) continue;
            caja->SetText(util.TextoCampo(f.Value));
            break;
        }
    }
}

void VisorConsulta::Muestra(DB_Dll& Conexion, const QString& Sentencia, const QString& Titulo, QWidget* Padre) {
    QDialog dlg(Padre);
    dlg.setObjectName(QStringLiteral("VisorConsulta"));
    dlg.setWindowTitle(Titulo);
    auto* tabla = new QTableWidget(&dlg);
    tabla->setObjectName(QStringLiteral("Grilla"));
    tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    ado::Recordset rs;
    QString sql = Sentencia;
    Conexion.AbrirRecordset(sql, rs);
    if (rs.State() != ado::adStateClosed) {
        const int columnas = rs.FieldCount();
        tabla->setColumnCount(columnas);
        QStringList titulos;
        for (int c = 0; c < columnas; ++c) titulos << rs.Fields(c).Name;
        tabla->setHorizontalHeaderLabels(titulos);
        for (; !rs.EOF_(); rs.MoveNext()) {
            const int fila = tabla->rowCount();
            tabla->insertRow(fila);
            for (int c = 0; c < columnas; ++c) {
                const vb::Variant v = rs.Fields(c).Value;
                tabla->setItem(fila, c, new QTableWidgetItem(vb::IsNull(v) ? QString() : vb::CStr(v)));
            }
        }
        Conexion.CierraRecordset(rs);
    }
    tabla->resizeColumnsToContents();
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Close, &dlg);
    QObject::connect(botones, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    auto* v = new QVBoxLayout(&dlg);
    v->addWidget(tabla);
    v->addWidget(botones);
    dlg.resize(900, 500);
    ui::Op().ShowModal(QStringLiteral("VisorConsulta"), &dlg, [&dlg] { return dlg.exec(); });
}

QDialogButtonBox* FilaBotones(QWidget* Padre, std::initializer_list<BotonDialogo> Botones, bool AutoDefecto,
                              bool Centrados) {
    auto* fila = new QDialogButtonBox(Qt::Horizontal, Padre);
    fila->setCenterButtons(Centrados);
    for (const BotonDialogo& b : Botones) {
        QPushButton* boton = fila->addButton(b.Texto, QDialogButtonBox::ActionRole);
        if (!b.Nombre.isEmpty()) boton->setObjectName(b.Nombre);
        boton->setAutoDefault(AutoDefecto);
        if (b.Defecto) boton->setDefault(true);
        *b.Boton = boton;
    }
    return fila;
}

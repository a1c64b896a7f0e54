// The item-count summary of the voucher window's control tab: a row per visible detail grid with
// its used lines (and the tasks' total time or the articles' total quantity), the article groups
// under the articles row, and an empty blue row at the end.
#include "ClsCmnCptes.h"
#include "cpte/ColumnasGrillas.h"
#include "common/ModGlobal_Grillas.h"
#include "common/ModGlobal_Minutos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QTabWidget>
#include <functional>

namespace {

namespace Z = ColTotalizador;

constexpr int32_t kAmarillo = 0xC0FFFF;   // a grid's row
constexpr int32_t kNaranja = 0xC0E0FF;    // a group row under the articles
constexpr int32_t kAzul = 0xFF0000;       // the empty row left at the end

bool Usada(const ui::GridModel& g, int fila) { return !g.TextMatrix(fila, 0).trimmed().isEmpty(); }

}  // namespace

void ClsCmnCptes::TotalizadorControl(ui::GridModel& MSFlexGrid1, ui::GridModel& MSFlexGrid2,
                                     ui::GridModel& MSFlexGrid3, ui::GridModel& MSFlexGrid4, const QTabWidget& SSTab1,
                                     bool AbiertoPorRubro, bool AbiertoPorTipo) {
    const UtilTexto util;
    ui::GridModel& g4 = MSFlexGrid4;
    bool abandonado = false;
    // Each step under the error routine: retry runs it again, ignore goes on, abort ends the call.
    const auto paso = [&](const std::function<void()>& f) {
        if (abandonado) return;
        if (!vb::RunTrapped({f}, [](const vb::VbError& e) {
                return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("TotalizadorControl"));
            }))
            abandonado = true;
    };
    // Writes the last row, paints it and leaves a new empty row below it.
    const auto fila = [&](const QString& descripcion, const QString& items, const QString& cantidad, int32_t color) {
        paso([&] {
            const int r = g4.Rows() - 1;
            g4.SetTextMatrix(r, Z::Descripcion, descripcion);
            g4.SetTextMatrix(r, Z::CantidadItems, items);
            g4.SetTextMatrix(r, Z::Cantidad, cantidad);
            PintarFila(r, g4, color);
            g4.SetRows(g4.Rows() + 1);
        });
    };

    paso([&] { g4.SetRows(2); });

    if (SSTab1.count() > 0 && SSTab1.isTabVisible(0)) {
        int lineas = 0;
        int64_t minutos = 0;
        for (int r = 1; r < MSFlexGrid1.Rows(); ++r)
            paso([&] {
                if (!Usada(MSFlexGrid1, r)) return;
                ++lineas;
                const double m = ModGlobal::ConvierteAMinutos(MSFlexGrid1.TextMatrix(r, ColTareas::Cantidad),
                                                              QStringLiteral("HHHH"), QStringLiteral("MM"), true);
                minutos += static_cast<int64_t>(vb::Round(m));
            });
        fila(SSTab1.tabText(0), QString::number(lineas),
             QString::number(minutos / 60) + QLatin1Char(':') + QString::number(minutos % 60), kAmarillo);
    }

    if (SSTab1.count() > 1 && SSTab1.isTabVisible(1)) {
        // By rubro, else by article type; asked for neither, by code with no description.
        int columna = ColArticulos::IdArticulo;
        QString tabla;
        QString clave;
        if (AbiertoPorRubro) {
            columna = ColArticulos::RubroArticulo;
            tabla = QStringLiteral("V_ta_Rubros");
            clave = QStringLiteral("IdRubro");
        } else if (AbiertoPorTipo) {
            columna = ColArticulos::TipoArticulo;
            tabla = QStringLiteral("V_ta_TipoArticulo");
            clave = QStringLiteral("IDTIPO");
        }
        std::vector<ModGlobal::CampoSQL>& grupos = ModGlobal::gListaTotalizador;
        grupos.assign(1, ModGlobal::CampoSQL{});
        int lineas = 0;
        double total = 0;
        for (int r = 1; r < MSFlexGrid2.Rows(); ++r)
            paso([&] {
                if (!Usada(MSFlexGrid2, r)) return;
                const QString codigo = MSFlexGrid2.TextMatrix(r, columna).trimmed();
                const double cantidad = util.TextoADouble(MSFlexGrid2.TextMatrix(r, ColArticulos::Cantidad));
                const int i = ModGlobal::PosicionEnLista(codigo);
                if (i < 0)
                    grupos.push_back({codigo, vb::CStr(vb::Variant(cantidad))});
                else
                    grupos[static_cast<size_t>(i)].Valor =
                        vb::CStr(vb::Variant(util.TextoADouble(grupos[static_cast<size_t>(i)].Valor) + cantidad));
                total += cantidad;
                ++lineas;
            });
        fila(SSTab1.tabText(1), QString::number(lineas), vb::CStr(vb::Variant(total)), kAmarillo);
        if (lineas > 0)
            for (size_t i = 0; i < grupos.size() && !abandonado; ++i) {
                QString descripcion;
                paso([&] {
                    if (tabla.isEmpty()) return;
                    const QString buscado = util.QuitaCaracteres(grupos[i].Campo, QString(QChar(0xFF)), QString(QChar(0)))
                                                .trimmed();
                    descripcion = ModGlobal::gDB->DatosTabla(tabla, buscado, QStringLiteral("Descripcion"), clave,
                                                             ado::adBSTR, QString(), true, false);
                });
                fila(grupos[i].Campo + QLatin1Char('-') + descripcion, QString(), grupos[i].Valor, kNaranja);
            }
    }

    if (SSTab1.count() > 2 && SSTab1.isTabVisible(2)) {
        int lineas = 0;
        for (int r = 1; r < MSFlexGrid3.Rows(); ++r)
            if (Usada(MSFlexGrid3, r)) ++lineas;
        fila(SSTab1.tabText(2), QString::number(lineas), QString(), kAmarillo);
    }

    paso([&] { PintarFila(g4.Rows() - 1, g4, kAzul); });
}

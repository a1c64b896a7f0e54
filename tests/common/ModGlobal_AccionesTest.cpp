// The voucher action log and the database error record on the real schema, with the server clock
// pinned: the open "IN" row through inserts, rewrites, the save and the window reset; the added /
// modified / deleted rows; and the AUX_ERR row.
#include "common/ModGlobal_Acciones.h"
#include "common/ModGlobal_Globales.h"
#include "common/TransaccionesFixture.h"
#include "common/UtilSistema.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include <gtest/gtest.h>

namespace {

using namespace ModGlobal;

// Each test starts with the base open, O'Neill logged in and the clock fixed at 15/03/2024
// 13:30:16. Tests move the clock with Reloj, call the logging procedures, and compare the table as
// read by Acciones with lines built by Fila. The procedures remember the open row between calls,
// so SetUp resets that memory last. The apostrophe in the user name makes the action inserts
// depend on correct quoting.
class AccionesTest : public txntest::TransaccionesTest {
protected:
    void SetUp() override {
        TransaccionesTest::SetUp();
        Abre();
        gUsuarioLogeado = "O'Neill";
        Reloj(vb::MakeDate(2024, 3, 15, 13, 30, 16));
        RegistraAccionComprobante("", "", descarte, false, true);   // no row carried over from another test
    }
    // The clock function captures this and reads reloj at each call, so it is valid only while the
    // fixture lives.
    void Reloj(const QDateTime& ahora) {
        reloj = ahora;
        vb::SetClock([this] { return reloj; });
    }
    // Tipo_accion, TC, IdComprobante, IdComplemento, FECHAHORA (dd/mm/yyyy hh:nn:ss), Usuario, PC,
    // SYSTEMUSER of every action row.
    static QStringList Acciones() {
        // The order by ID keeps the rows in the sequence in which the tests expect them.
        QString sql = "SELECT Tipo_accion, TC, IdComprobante, IdComplemento, FECHAHORA, Usuario, PC, SYSTEMUSER "
                      "FROM V_MV_CPTEACCIONES ORDER BY ID";
        ado::Recordset rs;
        gDB->AbrirRecordset(sql, rs);
        QStringList out;
        // A recordset that did not open gives an empty list, and EOF_ is not asked.
        while (rs.State() == ado::adStateOpen && !rs.EOF_()) {
            QStringList f;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const vb::Variant v = rs.Fields(i).Value;
                // Column 4, FECHAHORA, goes through a fixed pattern, so the comparison does not
                // depend on how a date variant turns into text.
                f << (i == 4 ? vb::Format(vb::CDate(v), "dd/mm/yyyy hh:nn:ss") : v.toString());
            }
            out << f.join('|');
            rs.MoveNext();
        }
        gDB->CierraRecordset(rs);
        return out;
    }
    // Builds one line in the column order of Acciones. The caller passes fixed-width columns
    // already padded, so FC is written "FC  ".
    static QString Fila(const QString& tipo, const QString& tc, const QString& id, const QString& complemento,
                        const QString& fecha, const QString& texto) {
        // The action text sits in the last place because the procedures store it in SYSTEMUSER.
        return QStringList({tipo, tc, id, complemento, fecha, "O'Neill", UtilSistema().NombreEquipo(), texto}).join('|');
    }
    // Logs a change of total with both flags off: the first call inserts the open row, later ones
    // rewrite it. The procedure changes the text it receives, and that result is kept in
    // ultimoTexto.
    void Linea(const QString& total, const QString& tc = "FC", const QString& id = "000100000012A") {
        QString texto = total;
        RegistraAccionComprobante(tc, id, texto, false, false);
        ultimoTexto = texto;
    }

    QDateTime reloj;
    // Throwaway argument for the resets, since the text parameter is taken by reference.
    QString descarte;
    QString ultimoTexto;
};

TEST_F(AccionesTest, OpenRowFollowsTheVoucherUntilItIsSaved) {
    QString texto = "0";
    // The last flag is the window reset and the one before it is the save; a reset writes no row.
    RegistraAccionComprobante("FC", "000100000012A", texto, false, true);
    EXPECT_TRUE(Acciones().isEmpty());
    texto = "0";
    RegistraAccionComprobante("FC", "000100000012A", texto, true, false);   // saving with no row open
    EXPECT_TRUE(Acciones().isEmpty());

    Linea("100");
    EXPECT_EQ(ultimoTexto, "$ 100");
    // An afternoon start keeps its hour: the row is found again later.
    const QString inicio = "15/03/2024 13:30:16";
    EXPECT_EQ(Acciones(), QStringList({Fila("IN", "FC  ", "000100000012A", "0", inicio, "$ 100")}));

    // Two rewrites follow, so it shows that only the last total survives: 250,5 is replaced by
    // 300, not added to.
    Reloj(vb::MakeDate(2024, 3, 15, 13, 31, 2));
    Linea("250,5");
    Reloj(vb::MakeDate(2024, 3, 15, 13, 32, 40));
    Linea("300");
    // A rewrite puts its own moment in front of the amount, while FECHAHORA keeps the start: the
    // row still says 13:30:16 but its text carries 13:32:40.
    const QString rehecho = vb::CStr(vb::Variant(vb::MakeDate(2024, 3, 15, 13, 32, 40))) + " $ 300";
    EXPECT_EQ(ultimoTexto, rehecho);
    EXPECT_EQ(Acciones(), QStringList({Fila("IN", "FC  ", "000100000012A", "0", inicio, rehecho)}));

    texto = "300";
    // Saving deletes the open row, so the table ends empty.
    RegistraAccionComprobante("FC", "000100000012A", texto, true, false);
    EXPECT_TRUE(Acciones().isEmpty());
}

TEST_F(AccionesTest, ResetLeavesTheRowAndTheNextVoucherStartsAnother) {
    Linea("10");
    // The clock goes back from 13:30:16 to 9:00 and the rewrite still has to hit the first row; a
    // second insert would make three rows at the end.
    Reloj(vb::MakeDate(2024, 3, 15, 9, 0, 0));
    Linea("20");
    // Unlike a save, the reset forgets the open row without deleting it, so the next Linea
    // inserts.
    RegistraAccionComprobante("", "", descarte, false, true);   // window reset
    Reloj(vb::MakeDate(2024, 3, 15, 9, 5, 0));
    Linea("7", "FC", "000100000013A");
    const QStringList filas = Acciones();
    // Stops the test before the list is indexed if a row is missing.
    ASSERT_EQ(filas.size(), 2);
    EXPECT_TRUE(filas[0].endsWith(" $ 20")) << filas[0].toStdString();
    EXPECT_EQ(filas[1], Fila("IN", "FC  ", "000100000013A", "0", "15/03/2024 09:05:00", "$ 7"));
}

TEST_F(AccionesTest, RowRemovedBySomeoneElseIsStartedAgain) {
    Linea("10");
    // Deletes the row behind the procedure's back, while it still remembers one as open.
    Ejecuta("DELETE FROM V_MV_CPTEACCIONES");
    Reloj(vb::MakeDate(2024, 3, 15, 14, 0, 0));
    Linea("15");
    // The new row has the text of a rewrite, with the time in front, because the call began as
    // one; its FECHAHORA is the new 14:00:00, not the lost start.
    const QString texto = vb::CStr(vb::Variant(vb::MakeDate(2024, 3, 15, 14, 0, 0))) + " $ 15";
    EXPECT_EQ(Acciones(), QStringList({Fila("IN", "FC  ", "000100000012A", "0", "15/03/2024 14:00:00", texto)}));
}

TEST_F(AccionesTest, CancelWithoutAnOpenRowLogsAnEmptyVoucher) {
    QString texto = "50 cancelacion ";
    RegistraAccionComprobante("", "", texto, false, false);
    // Empty keys are stored as blanks to the column widths, 4 and 13. The "$ " goes in front of
    // text that is not a plain number too, and the trailing blank is kept.
    EXPECT_EQ(Acciones(), QStringList({Fila("IN", "    ", QString(13, ' '), "0", "15/03/2024 13:30:16", "$ 50 cancelacion ")}));
}

TEST_F(AccionesTest, AddedModifiedDeletedRows) {
    struct Caso {
        bool alta, modificacion, baja;
        const char* tipo;
    };
    // The added flag wins over the modified one, so true, true, false gives A. With no flag set
    // the row falls to B, the same as a deletion.
    const Caso casos[] = {{true, true, false, "A"}, {false, true, false, "M"}, {false, false, true, "B"},
                          {false, false, false, "B"}};
    QStringList esperado;
    for (const Caso& c : casos) {
        RegistraAltaBajaModif("APMC", "000100000012A", "3", c.alta, c.modificacion, c.baja, "APERTURA  MANUAL DE CAJA");
        esperado << Fila(c.tipo, "APMC", "000100000012A", "3", "15/03/2024 13:30:16", "APERTURA  MANUAL DE CAJA");
    }
    // A complement that is no number never reaches the statement as text.
    RegistraAltaBajaModif("NC", "x'", "1) OR (1=1", false, false, true, "Error Fiscal");
    // The apostrophe in the voucher number is stored as typed and padded to 13, and the complement
    // falls back to 0.
    esperado << Fila("B", "NC  ", QString("x'").leftJustified(13), "0", "15/03/2024 13:30:16", "Error Fiscal");
    // Compares the five rows at once, so order and number count as well as content.
    EXPECT_EQ(Acciones(), esperado);
}

TEST_F(AccionesTest, ErrorRecordFillsItsColumns) {
    QString proceso;
    // An empty process name is filled in with the executable's name in the caller's string. The
    // 300-character description is there to exceed the column: 250 are kept.
    RegistraErrorBD("INSERT INTO X VALUES ('a')", proceso, 2627, QString(300, 'd'));
    EXPECT_EQ(proceso, NombreEjecutable());
    // A process name that is already given must stay as it is.
    QString otro = "VENTAS";
    RegistraErrorBD("UPDATE Y", otro, 547, "ref");
    const QStringList filas = Filas("SELECT Proceso, Error, LEN(Descripcion), sql, PC, Usuario FROM AUX_ERR ORDER BY ID");
    ASSERT_EQ(filas.size(), 2);
    // The user expected here is txntest::kUsuario, not the gUsuarioLogeado that the action rows
    // carry.
    EXPECT_EQ(filas[0].split('\t'), QStringList({NombreEjecutable(), "2627", "250", "INSERT INTO X VALUES ('a')",
                                                 UtilSistema().NombreEquipo(), txntest::kUsuario}));
    QString sql = "SELECT fecha FROM AUX_ERR ORDER BY ID";
    ado::Recordset rs;
    gDB->AbrirRecordset(sql, rs);
    ASSERT_FALSE(rs.EOF_());
    // The date comes back to the minute: the 16 seconds of the pinned clock are gone.
    EXPECT_EQ(vb::Format(vb::CDate(rs.Fields(0).Value), "dd/mm/yy hh:nn:ss"), "15/03/24 13:30:00");
    gDB->CierraRecordset(rs);
    EXPECT_EQ(filas[1].split('\t').mid(0, 3), QStringList({"VENTAS", "547", "3"}));
}

}  // namespace

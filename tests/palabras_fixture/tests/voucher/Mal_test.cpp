void Prepara() {
    Sql("INSERT INTO TA_CONFIGURACION (ID, VALOR) VALUES ('A', 'S')");
}
const char* kDatos = R"sql(
INSERT INTO TA_CONFIGURACION (ID, VALOR) VALUES ('B', 'N')
)sql";
// {{3|.}} after the raw string

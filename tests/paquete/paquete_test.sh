#!/bin/sh
# The Debian package: made by cpack from this build, its files and dependencies
# read with dpkg-deb, then the programs run from its files unpacked in a staged
# root, as a user of their own.
#   paquete_test.sh BUILD_DIR SOURCE_DIR
set -eu
BUILD=$1
SRC=$2
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT

fallo() {
    echo "FALLO: $*" >&2
    exit 1
}

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$T/pkg" >"$T/cpack.log" 2>&1 || { cat "$T/cpack.log" >&2; fallo "cpack"; }
DEB=$(ls "$T"/pkg/quorvan_*.deb)

dpkg-deb -c "$DEB" >"$T/contenido"
for f in ./usr/bin/quorvan ./usr/bin/quorvan-calc ./usr/share/quorvan/Quorvan.ABS \
         ./usr/share/quorvan/ayuda/Introduccion.html \
         ./usr/share/applications/es.quorvan.Quorvan.desktop \
         ./usr/share/metainfo/es.quorvan.Quorvan.metainfo.xml \
         ./usr/share/mime/packages/application-x-quorvan-supuesto.xml \
         ./usr/share/icons/hicolor/scalable/apps/es.quorvan.Quorvan.svg \
         ./usr/share/icons/hicolor/16x16/apps/es.quorvan.Quorvan.png \
         ./usr/share/icons/hicolor/48x48/apps/es.quorvan.Quorvan.png \
         ./usr/share/icons/hicolor/256x256/apps/es.quorvan.Quorvan.png \
         ./usr/share/man/man1/quorvan-calc.1.gz; do
    grep -q " $f\$" "$T/contenido" || fallo "falta $f en el paquete"
done
if grep -q "/tests\?/\|gtest\|/include/" "$T/contenido"; then
    fallo "el paquete lleva ficheros de desarrollo"
fi

dpkg-deb -I "$DEB" >"$T/info"
grep -q "^ Package: quorvan$" "$T/info" || fallo "nombre del paquete"
grep -q "^ Version: 7.7.13$" "$T/info" || fallo "versión del paquete"
DEPENDS=$(grep "^ Depends: " "$T/info")
for d in libqt6core6 libqt6widgets6 libqt6sql6 libqt6network6 libzip4 libc6 \
         libqt6sql6-sqlite qt6-translations-l10n fonts-liberation2 ca-certificates; do
    echo "$DEPENDS" | grep -q "[ ,]$d\( \|,\|$\)" || fallo "falta la dependencia $d: $DEPENDS"
done

# The programs as installed: they find the shipped database under their prefix
# and work on the user's own copy of it, made on first use.
RAIZ=$T/raiz
dpkg-deb -x "$DEB" "$RAIZ"
export HOME="$T/casa" XDG_DATA_HOME="$T/casa/datos" XDG_CONFIG_HOME="$T/casa/config"
mkdir -p "$HOME"
CALC=$RAIZ/usr/bin/quorvan-calc
PROPIA=$XDG_DATA_HOME/quorvan/Quorvan.ABS
"$CALC" --version >"$T/version" || fallo "quorvan-calc --version instalado"
grep -q "^Fichero: $PROPIA\$" "$T/version" || fallo "no usa la copia del usuario: $(cat "$T/version")"
cmp -s "$PROPIA" "$RAIZ/usr/share/quorvan/Quorvan.ABS" || fallo "la copia del usuario no es la base enviada"

CASO=$SRC/tests/fixtures/cases/actual_completo.BCO
"$CALC" --json "$CASO" >"$T/instalado.json" || fallo "cálculo con el programa instalado"
"$BUILD/bin/quorvan-calc" --json "$CASO" >"$T/compilado.json" || fallo "cálculo con el programa compilado"
cmp -s "$T/instalado.json" "$T/compilado.json" || fallo "el programa instalado no da el mismo resultado"

# Tables the user changes stay when the package is installed again.
"$CALC" tablas exportar "$T/tablas" >/dev/null || fallo "exportar tablas"
sed -i 's/^\([0-9.]*\),/2999.01.01,/' "$T/tablas/CONTROL.csv"
SUMA=$(sha256sum "$T/tablas/CONTROL.csv" | cut -d' ' -f1)
sed -i "s/\"CONTROL.csv\": \"[0-9a-f]*\"/\"CONTROL.csv\": \"$SUMA\"/; s/\"version\": \"[^\"]*\"/\"version\": \"2999.01.01\"/" \
    "$T/tablas/manifiesto.json"
"$CALC" tablas importar "$T/tablas" >/dev/null || fallo "importar tablas en la copia del usuario"
dpkg-deb -x "$DEB" "$RAIZ"
"$CALC" --version | grep -q "^Base de datos: 2999.01.01$" || fallo "la reinstalación ha tocado las tablas del usuario"

zcat "$RAIZ/usr/share/man/man1/quorvan-calc.1.gz" | grep -q "CÓDIGOS DE SALIDA" || fallo "página de manual"
echo "paquete correcto: $(basename "$DEB")"

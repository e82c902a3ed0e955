# nm output of a test program to a translator entry list: named routines begin host functions
# (as c_NAME, dots of the compiler's clones as underscores), the compiler's local labels (.L)
# are entries.
$2 ~ /^[tT]$/ {
    name = $3
    if (name ~ /^\.L/) { print $1, "entry"; next }
    gsub(/\./, "_", name)
    if (name ~ /^[A-Za-z_][A-Za-z0-9_]*$/) print $1, "function", "c_" name
    else print $1, "entry"
}

# Reads ThreadSanitizer's reports (log_path files) and prints those that
# are faults; each report Qt makes of its own memory is counted and left out.
#
# Qt is not built with ThreadSanitizer and orders its threads with futexes
# it cannot see. What it sees of Qt are the calls Qt makes to the C library
# (memmove, malloc, free and the like). A race whose two accesses are both
# such calls made by Qt itself, on memory only Qt touches (its posted-event
# lists, the events on them), is Qt handing work from one thread to another
# under its own mutex. Any access made by the program's code, or a race of
# another kind, is a fault and is printed whole.
#
# Prints the faults' text, then a last line "qt-own N faults M".

function flush() {
    if (!inReport)
        return
    if (kind == "data race" && accesses == 2 && qtAccesses == 2) {
        qtOwn++
    } else {
        faults++
        printf "%s", report
    }
    inReport = 0
}

/^WARNING: ThreadSanitizer: / {
    flush()
    inReport = 1
    report = ""
    kind = $0
    sub(/^WARNING: ThreadSanitizer: /, "", kind)
    sub(/ \(pid=.*$/, "", kind)
    accesses = 0
    qtAccesses = 0
    section = ""
}

inReport {
    report = report $0 "\n"
    if ($0 ~ /^  (Previous )?([Rr]ead|[Ww]rite|[Aa]tomic read|[Aa]tomic write) of size /) {
        accesses++
        section = "access"
        frame0 = ""
        next
    }
    if ($0 ~ /^  [A-Z]/ || $0 ~ /^SUMMARY:/)
        section = ""
    if (section == "access" && $1 == "#0")
        frame0 = $0
    if (section == "access" && $1 == "#1") {
        # An interceptor has no source line; its caller is Qt's library.
        if (frame0 ~ / <null> \(/ && $0 ~ /\(libQt6[A-Za-z]*\.so\.6\+0x/)
            qtAccesses++
        section = ""
    }
    if ($0 ~ /^SUMMARY:/)
        flush()
}

END {
    flush()
    printf "qt-own %d faults %d\n", qtOwn, faults
}

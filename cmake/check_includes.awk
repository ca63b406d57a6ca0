# Keeps the layers apart. `visible` and `hidden` match the folders of src/ that `target` may and
# may not include from.
BEGIN {
    toolkit = "^(imgui|GLFW/|GL/)"
    library = "^(fmt/|curl/|toml\\+\\+/|webp/|stb[/_]|(gumbo|pcre2|utf8proc|xlsxwriter)\\.h$)"
}

function refuse(reason) {
    printf "%s:%d: error: %s\n", FILENAME, FNR, reason
    failed = 1
}

/^[ \t]*#[ \t]*if/ && target != "quilora_platform" {
    refuse("conditional compilation belongs in platform/")
}

/^[ \t]*#[ \t]*include/ {
    split($0, pieces, /[<">]/)
    header = pieces[2]
    if (header ~ toolkit) {
        if (target != "quilora_ui") refuse("only ui/ may include the toolkit's " header)
    } else if (header ~ library) {
        next
    } else if ($0 ~ /include[ \t]*"/) {
        if (header !~ visible || header ~ hidden || header ~ /\.\./)
            refuse(header " is in no layer that " target " uses (see src/CMakeLists.txt)")
    } else if (header ~ /[.\/]/ && target != "quilora_platform") {
        refuse("only platform/ may include the system's " header)
    }
}

END { exit failed }

# 68000 test programs: every tests/m68k/**/*.s is assembled with Debian's m68k binutils into a
# flat binary <build>/m68k/<relative path>.bin. A first line "| org 0xADDR" links it at ADDR
# (default 0); the binary then holds the bytes from ADDR on.
find_program(M68K_AS m68k-linux-gnu-as REQUIRED)
find_program(M68K_LD m68k-linux-gnu-ld REQUIRED)
find_program(M68K_OBJCOPY m68k-linux-gnu-objcopy REQUIRED)

function(vq2_assemble_m68k_programs src_root out_root out_targets)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${src_root}/*.s)
    set(bins)
    foreach(src ${sources})
        file(RELATIVE_PATH rel ${src_root} ${src})
        string(REGEX REPLACE "\\.s$" "" rel_base ${rel})
        set(obj ${out_root}/${rel_base}.o)
        set(elf ${out_root}/${rel_base}.elf)
        set(bin ${out_root}/${rel_base}.bin)
        file(STRINGS ${src} first_line LIMIT_COUNT 1)
        set(org 0)
        if(first_line MATCHES "^\\| org (0x[0-9A-Fa-f]+|[0-9]+)")
            set(org ${CMAKE_MATCH_1})
        endif()
        get_filename_component(bin_dir ${bin} DIRECTORY)
        add_custom_command(OUTPUT ${bin}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${bin_dir}
            COMMAND ${M68K_AS} -m68000 -o ${obj} ${src}
            COMMAND ${M68K_LD} -Ttext=${org} -e 0 -o ${elf} ${obj}
            COMMAND ${M68K_OBJCOPY} -O binary -j .text -j .data ${elf} ${bin}
            DEPENDS ${src}
            COMMENT "Assembling 68000 program ${rel}")
        list(APPEND bins ${bin})
    endforeach()
    set(${out_targets} ${bins} PARENT_SCOPE)
endfunction()

# The mends' 68000 fixtures (tests/m68k/mends) on kit disks with the wide view's check bytes,
# translated at build time, so that the host tests run each fixture interpreted and translated.
# Each translation starts from the driver at 0x500 and the hooked addresses of the routines the
# fixture holds, tested inside their host functions as the game's own translation tests the
# boot's list of mended addresses; the view's check bytes, which never run, stay untranslated.
# A fixture's own entries_NAME.txt adds entries that are no hooks.
set(mends_dir ${CMAKE_BINARY_DIR}/mends_translations)
set(mends_entries ${CMAKE_CURRENT_LIST_DIR}/entries.txt)
set(mends_hooks_direction 0xB554)
set(mends_hooks_floor_probe 0x1101A 0x11130)
set(mends_hooks_glyph 0x8A00)
set(mends_hooks_item_create 0x14C88)
set(mends_hooks_spawn 0x14024 0x4BC7A)
set(mends_hooks_tempo 0x544)
set(mends_hooks_voice_stack 0x34E86 0x34E9C 0x34EC4 0x34ED0 0x34ED8 0x34EF2)
foreach(name direction floor_probe glyph item_create spawn tempo voice_stack)
    set(args)
    foreach(h ${mends_hooks_${name}})
        list(APPEND args --hook-inside ${h})
    endforeach()
    set(own_entries ${CMAKE_CURRENT_LIST_DIR}/entries_${name}.txt)
    if(EXISTS ${own_entries})
        list(APPEND args --entries ${own_entries})
    else()
        set(own_entries)
    endif()
    set(bin ${CMAKE_BINARY_DIR}/m68k/mends/${name}.bin)
    set(adf ${mends_dir}/${name}.adf)
    set(out ${mends_dir}/mends_${name})
    add_custom_command(OUTPUT ${adf}
        COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/kit_disk.sh $<TARGET_FILE:vq2-diskkit> ${bin} ${mends_dir}/${name}
        DEPENDS ${bin} vq2-diskkit ${CMAKE_CURRENT_LIST_DIR}/kit_disk.sh
        COMMENT "Kit disk of the mends fixture ${name}"
        VERBATIM)
    set(sources ${out}/translated_tables.cpp ${out}/translated_part_0.cpp)
    add_custom_command(OUTPUT ${out}/translated.h ${sources}
        COMMAND vq2-translate ${adf} ${out} --namespace mends_${name} --entries ${mends_entries}
                --no-boot-hooks ${args}
        DEPENDS vq2-translate ${adf} ${mends_entries} ${own_entries}
        COMMENT "Translating the mends fixture ${name}"
        VERBATIM)
    target_sources(host_tests PRIVATE ${sources})
endforeach()
target_include_directories(host_tests PRIVATE ${mends_dir})
target_compile_definitions(host_tests PRIVATE VQ2_MENDS_DISKS="${mends_dir}")

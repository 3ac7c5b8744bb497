/* The OSTN15 node shifts, compiled into the library as the files hold them
   (876,951 unsigned 16-bit little-endian values each), so the programs need
   no data file at run time. GRIDWISE_OSTN15_EAST_FILE and
   GRIDWISE_OSTN15_NORTH_FILE are the files' quoted paths, set by CMake. */
        .section .rodata
        .balign 64
        .globl  gridwise_ostn15_east_shifts
        .type   gridwise_ostn15_east_shifts, @object
gridwise_ostn15_east_shifts:
        .incbin GRIDWISE_OSTN15_EAST_FILE
        .size   gridwise_ostn15_east_shifts, . - gridwise_ostn15_east_shifts

        .balign 64
        .globl  gridwise_ostn15_north_shifts
        .type   gridwise_ostn15_north_shifts, @object
gridwise_ostn15_north_shifts:
        .incbin GRIDWISE_OSTN15_NORTH_FILE
        .size   gridwise_ostn15_north_shifts, . - gridwise_ostn15_north_shifts

/* No executable stack. */
        .section .note.GNU-stack, "", @progbits

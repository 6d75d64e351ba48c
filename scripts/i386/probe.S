# Exits 0 when the kernel runs this static i386 program itself: uname(2) then names the
# machine "x86_64". Under qemu-i386 (or any emulator a binfmt_misc handler starts) the
# machine is the emulated one ("i686"), and the program exits 1. Assembled by
# scripts/i386/route.sh with the host's binutils (as --32, ld -m elf_i386).
        .globl _start
        .text
_start: mov $122, %eax          # newuname(&uts)
        mov $uts, %ebx
        int $0x80
        test %eax, %eax
        jnz 1f
        cmpl $0x5f363878, uts+260  # machine, 4 x 65 bytes in: "x86_"
        jne 1f
        cmpw $0x3436, uts+264      # "64"
        jne 1f
        cmpb $0, uts+266
        jne 1f
        xor %ebx, %ebx
        jmp 2f
1:      mov $1, %ebx
2:      mov $1, %eax            # exit(%ebx)
        int $0x80
        .bss
uts:    .space 390

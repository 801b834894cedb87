// What the page's speaker really sounds: every node the page connects to an
// audio context's output is also connected to a recorder, which notes where
// each stretch of sound begins and ends, counted in the context's samples.
// Installed in the page before its first key (the context is made then).
export function tapSound() {
    if (window.nascoraSounds) return;
    const sounds = window.nascoraSounds = [];
    const taps = new Map();
    const connect = AudioNode.prototype.connect;
    function tap(context) {
        if (taps.has(context)) return taps.get(context);
        const recorder = context.createScriptProcessor(1024, 1, 1);
        let sample = 0, from = -1, last = -1;
        recorder.onaudioprocess = (event) => {
            const input = event.inputBuffer.getChannelData(0);
            for (let i = 0; i < input.length; ++i, ++sample) {
                if (input[i] === 0) continue;
                // A stretch ends where 10 ms of silence follow it.
                if (from >= 0 && sample - last > context.sampleRate / 100) {
                    sounds.push({ ms: ((last - from + 1) / context.sampleRate) * 1000 });
                    from = -1;
                }
                if (from < 0) from = sample;
                last = sample;
            }
            if (from >= 0 && sample - last > context.sampleRate / 100) {
                sounds.push({ ms: ((last - from + 1) / context.sampleRate) * 1000 });
                from = -1;
            }
        };
        connect.call(recorder, context.destination);
        taps.set(context, recorder);
        return recorder;
    }
    AudioNode.prototype.connect = function (target, ...rest) {
        const result = connect.call(this, target, ...rest);
        if (target instanceof AudioDestinationNode) connect.call(this, tap(target.context));
        return result;
    };
}
